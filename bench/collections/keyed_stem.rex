/* The same work on stems: 1,000,000 assignments under text tails and 1,000,000 reads summed, then
   1,000,000 members marked and 1,000,000 membership tests, half of them for absent tails */
numeric digits 12
n = 1000000
do i = 1 to n
  k = 'k'i
  m.k = i
end
s = 0
do i = 1 to n
  k = 'k'i
  s = s + m.k
end
t. = 0
do i = 1 to n
  k = 'k'i
  t.k = 1
end
c = 0
do i = 1 to n
  k = 'k'||(i * 2)
  c = c + t.k
end
say n s n c
