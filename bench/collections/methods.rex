/* 1,000,000 calls of a routine answering twice its argument, summed: as a method of a user-class
   instance (argument `object`) or as an internal function (argument `call`) */
numeric digits 15
n = 1000000
parse arg how
s = 0
if how = 'object' then do
  o = ^^Doubler
  do i = 1 to n
    s = s + o~twice(i)
  end
end
else do i = 1 to n
  s = s + twice(i)
end
say s
exit

twice: procedure
  return arg(1) * 2
