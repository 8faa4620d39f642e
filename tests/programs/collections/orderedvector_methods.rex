/* ORDEREDVECTOR: sorted by its setting, duplicates kept, read by position in order */
say ^^orderedvector(10, 9, 'b', 'A')~tostring
o = ^^orderedvector; x = o~comparator('reverse'); x = o~add(10, 9, 'b', 'A')
say o~tostring
m = ^^orderedvector; x = m~comparator('MIXED'); x = m~add('a', 'A', 'b', 'a')
say m~tostring m~count('a') m~count('A') m~find('A') m~getat(2)
/* CONTAINS and REMOVE compare exact text; REMOVE takes the first match only */
c = ^^orderedvector('x ', 'X', 'y')
say c~contains('x') c~contains('x ') c~contains('X')
r = ^^orderedvector('x', 'x', 'y')
say r~remove('x') r~tostring r~remove('z') r~tostring r~size
v = ^^vector
i = ^^orderedvector(v, v)
say i~size i~remove(^^vector) i~remove(v) i~size
/* The generic methods work in the sorted order */
g = ^^orderedvector(3, 1, 2)
say g~getat(1) g~getat(3) g~exists(3) g~find(2) g~isempty g~join('+') g~addstem(none.)~size
say g~copyaggregate(^^vector(5, 4))~tostring g~removeall~isempty
/* Positional methods are not its methods */
signal on syntax
say g~getfirst
syntax:
say rc condition('D')
