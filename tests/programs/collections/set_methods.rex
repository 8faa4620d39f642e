/* SET: ordering, equivalence, CONTAINS and REMOVE by exact text, and its joins */
say ^^set(10, 9)~tostring
s = ^^set; x = s~comparator('reverse'); x = s~add(1, 2, 3)
say s~tostring
/* Under MIXED, case twins are one element, but CONTAINS and REMOVE compare exact text */
m = ^^set; x = m~comparator('Mixed'); x = m~add('Abc', 'abc', 'ABC')
say m~size m~tostring m~contains('abc') m~contains('Abc') m~remove('abc') m~remove('Abc') m~size
/* Default equivalence: numbers by value, texts with their blanks stripped */
d = ^^set(1, '1.0', ' 1', 'a', ' a')
say d~size d~contains('1') d~contains('1.0') d~contains(' a') d~find('a')
x = d~add('b')
say d~remove('b') d~remove('b') d~tostring
/* REMOVE of an instance matches it by identity; CONTAINS compares only texts */
v = ^^vector; w = ^^vector
i = ^^set(v)
say i~size i~contains(w) i~remove(w) i~remove(v) i~size
/* JOIN quotes under the comma only; an empty set joins to nothing */
j = ^^set('a,b', 'c')
say j~todelimitedstring(',') '|' j~join(' - ') '|' ^^set~join(',') '|'
/* Elements arrive through the generic methods too */
g = ^^set; x = g~addaggregate(^^vector(3, 3, 1)); x = g~adddelimitedstring('2,1', ',')
say g~tostring g~getat(2) g~exists(3) g~exists(4) g~isempty g~isnonempty
say g~copyaggregate(g)~tostring g~removeall~size
