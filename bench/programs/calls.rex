numeric digits 12
t = 0
do i = 1 to 500000
  call bump i
  t = t + result
end
do i = 1 to 500000
  t = t + twice(i)
end
say t
exit
bump: procedure
  return arg(1) // 3
twice: procedure
  parse arg n
  return n + n
