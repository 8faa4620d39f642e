/* 1,000,000 ADDs to a collection of the class named by the argument (VECTOR or LIST), then
   1,000,000 GETATs summed */
numeric digits 12
n = 1000000
interpret 'v = ^^'arg(1)
do i = 1 to n
  v~add(i)
end
s = 0
do i = 1 to n
  s = s + v~getat(i)
end
say v~size s
