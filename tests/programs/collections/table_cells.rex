/* TABLE: SETAT and SETCOLUMN with and without K, the headings, and the searches */
t = ^^table('A', 'B', 'C')
do i = 1 to 3; t~adddelimitedstring(i'a,'i'b,'i'c', ','); end
one = ^^vector('new')
say t~setat(1, one, 'K')~getat(1)~join('|')
say t~setat(2, one)~getat(2)~join('|')
say t~setat(4, one, 'k')~getat(4)~join('|') t~size
say t~setat(1, ^^vector('x', 'y', 'z', 'w'))~getat(1)~join('|')
/* SETCOLUMN: the rows past the argument's elements are emptied, or kept with K */
say t~setcolumn(2, one)~getcolumn(2)~join('|')
say t~setcolumn(3, ^^vector('c1'), 'K')~getcolumn(3)~join('|')
say t~setcolumn(1, ^^vector(1, 2, 3, 4, 5, 6))~getcolumn(1)~join('|')
/* SETHEADING: one heading more only while there are no rows */
h = ^^table('A', 'B')
say '['h~setheading(3, 'C')']' h~width h~setheading(1, 'First') h~getheadings~join('|')
/* SETHEADINGS: a table with headings keeps its width */
say h~setheadings(^^vector('X', 'Y', 'Z', 'W'))~getheadings~join('|') h~width
n = ^^table; say n~setheadings(^^vector('X', 'Y', 'Z'))~getheadings~join('|') n~width
/* COLUMNCONTAINS compares the stored cells, ROWCONTAINS their string forms; I ignores case */
c = ^^table('Name', 'Size')
c~adddelimitedstring('ABC,1', ','); c~adddelimitedstring('def,2', ',')
say c~columncontains(1, 'abc') c~columncontains(1, 'abc', 'I') c~columncontains(1, 'DEF', 'ignore')
say c~rowcontains(2, 'def') c~rowcontains(2, 'DEF') c~rowcontains(2, 'DEF', 'i') c~columncontains(2, 'def')
c~setvalue(1, 2, ^^vector(5, 6))
say c~rowcontains(1, '5,6') c~columncontains(2, '5,6') c~columncontains(2, '')
