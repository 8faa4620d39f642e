numeric digits 12
do i = 1 to 1000000
  a.i = i
end
s = 0
do i = 1 to 1000000
  s = s + a.i
end
say s
