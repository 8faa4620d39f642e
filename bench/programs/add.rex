numeric digits 9
x = 0
do i = 1 to 1000000
  x = x + 1
end
say x
