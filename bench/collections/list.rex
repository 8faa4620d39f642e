/* 1,000,000 ADDs to a LIST, then 1,000,000 GETATs summed */
numeric digits 12
n = 1000000
v = ^^list
do i = 1 to n
  v~add(i)
end
s = 0
do i = 1 to n
  s = s + v~getat(i)
end
say v~size s
