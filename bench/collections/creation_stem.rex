/* The nearest stem form of an instance creation: a routine filling a record's two fields from
   its arguments, 100,000 times; the last record's fields summed */
n = 100000
do i = 1 to n
  p = newpoint(i, i + 1)
end
say pt.x + pt.y
exit

newpoint: procedure expose pt.
  parse arg pt.x, pt.y
  return 'pt'
