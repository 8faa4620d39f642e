/* Writes two files and ends with an error that nothing traps */
do i = 1 to 1000
  call lineout 'kept.txt', 'line' i
end
call charout 'chars.txt', 'no line end'
x = 1 + 'a'
say 'not reached'
