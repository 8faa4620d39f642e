/* The same work on a stem: 1,000,000 assignments, then 1,000,000 reads summed */
numeric digits 12
n = 1000000
do i = 1 to n
  a.i = i
end
a.0 = n
s = 0
do i = 1 to n
  s = s + a.i
end
say a.0 s
