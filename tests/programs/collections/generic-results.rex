/* What the generic methods answer: the instance, a count, an old value or the empty text */
v = ^^vector('a', 'b')
say '['v~insertat(3, 'c')']' v~size
say '['v~insertat(1, 'z')']' v~size v~join('')
say '['v~setat(5, 'e')']' v~size
say '['v~setat(1, 'y')']' v~getat(1)
say '['v~initialize('k')']' v~size v~getlast
say v~add~size v~add()~size
l = ^^list
l~add(1, , 3)
say l~size l~getat(2)
d = ^^vector
d~adddelimitedstring(';a;;b;', ';')
say d~size '['d~join('|')']'
d~adddelimitedstring('', ';')~adddelimitedstring('x', '')
say d~size
j = ^^vector('a,b', 'c', '"', '')
say j~join(',')
say j~tostring
say j~join(', ')
say j~exists(4) j~exists(5) j~find('c') j~find('C') j~contains('"') j~count('a,b')
r = ^^vector
say r~resize(3)~size '['r~tostring']'
