/* 1,000,000 calls of a method of a user-class instance answering twice its argument, summed */
numeric digits 15
n = 1000000
o = ^^Doubler
s = 0
do i = 1 to n
  s = s + o~twice(i)
end
say s
