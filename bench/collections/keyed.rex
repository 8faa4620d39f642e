/* 1,000,000 ADDs to a MAP under text keys and 1,000,000 GETATs summed, then 1,000,000 ADDs to a
   SET and 1,000,000 CONTAINS tests, half of them for absent keys */
numeric digits 12
n = 1000000
m = ^^map
do i = 1 to n
  r = m~add('k'i, i)
end
s = 0
do i = 1 to n
  s = s + m~getat('k'i)
end
t = ^^set
do i = 1 to n
  r = t~add('k'i)
end
c = 0
do i = 1 to n
  c = c + t~contains('k'||(i * 2))
end
say m~size s t~size c
