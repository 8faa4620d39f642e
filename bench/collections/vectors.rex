/* 100,000 creations of a built-in VECTOR, each given one element that is read back and summed */
numeric digits 12
n = 100000
s = 0
do i = 1 to n
  v = ^^vector
  v~add(i)
  s = s + v~getat(1)
end
say n s
