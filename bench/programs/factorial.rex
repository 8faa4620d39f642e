numeric digits 3000
f = 1
do i = 2 to 1000
  f = f * i
end
say length(f) left(f, 20) right(f, 20)
