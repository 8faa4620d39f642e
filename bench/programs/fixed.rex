/* The fixed workload of the instruction count: a little of everything, small enough for
   callgrind. */
numeric digits 9
x = 0
y = 1
s = ''
do i = 1 to 20000
  x = x + 1
  y = y * 1.5
  if y > 1e6 then y = 1
  a.i = i
  s = s || 'ab'
end
t = 0
do i = 1 to 20000
  t = t + a.i // 7
  call sub i
end
w = 0
do i = 1 to 2000
  parse value 'alpha beta gamma' with v1 +5 v2
  w = w + length(v2) + words(v2)
end
say x y t w length(s)
exit
sub: procedure
  return arg(1)
