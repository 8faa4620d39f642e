/* 100,000 creations of a user-class instance whose INITIALIZE keeps two coordinates; the last
   one answers their sum */
n = 100000
do i = 1 to n
  p = ^^Point(i, i + 1)
end
say p~sum
