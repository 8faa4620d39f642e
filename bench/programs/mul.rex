numeric digits 9
x = 1
do i = 1 to 1000000
  x = x * 1.5
  if x > 1e30 then x = 1
end
say x
