/* The same routine as an internal function: 1,000,000 calls answering twice the argument, summed */
numeric digits 15
n = 1000000
s = 0
do i = 1 to n
  s = s + twice(i)
end
say s
exit

twice: procedure
  return arg(1) * 2
