/* COMPARATOR on a container that holds elements puts them in the new order at once, so that
   every later search and insertion meets them sorted the way it compares */
s = ^^set('b', 'A', 'c', 10, 9)
x = s~comparator('REVERSE')
say s~tostring s~contains('A') s~find('b')
x = s~add('B', 'a', 11)
say s~tostring
/* Elements the new order makes equivalent are merged, the first in the old order kept */
m = ^^set('abc', 'ABC', 'Abc', 'x')
say m~size m~tostring
x = m~comparator('mixed')
say m~size m~tostring m~contains('ABC') m~contains('abc')
x = m~add('aBC', 'X')
say m~size m~tostring
/* An ORDEREDVECTOR keeps every element, equivalent ones in the order they had */
o = ^^orderedvector('b', 'a', 'B', 'A', 1)
x = o~comparator('mixed')
say o~tostring o~count('a') o~count('A')
x = o~comparator('reverse')
say o~tostring
x = o~add('c', 0)
say o~tostring o~remove('a') o~tostring
/* A comparator instance orders by its ISLESS from the change on */
l = ^^set('ccc', 'a', 'bb', 'dd')
x = l~comparator(^^ByLength)
say l~size l~tostring
x = l~add('e', 'ffff')
say l~tostring
/* A MAP re-orders its entries and still finds them */
k = ^^map
x = k~add('b', 1); x = k~add('B', 2); x = k~add('a', 3); x = k~add(10, 4); x = k~add(9, 5)
say k~tostring
x = k~comparator('reverse')
say k~tostring k~getat('B') k~getat(9) k~contains('a')
x = k~comparator('MIXED')
say k~tostring k~getat('b') k~size
x = k~add('A', 6)
say k~tostring
/* A keyword in any case is stored upper-cased; anything else leaves the order as it was */
r = ^^orderedvector(2, 1)
signal on syntax
x = r~comparator('upwards')
syntax:
say r~tostring rc
