/* An error that passes out of a routine called in a loop, taken by a CATCH of the loop, lets
   the loop go on with its next pass instead of starting again */
do i = 1 to 3
  say 'pass' i
  call fails i
  say 'not reached'
  catch syntax
    say 'caught in pass' i
end
say 'after:' i
n = 0
do 2
  n = n + 1
  call fails n
  catch syntax
    say 'counted loop caught' n
end
exit

fails: procedure
  parse arg pass
  do j = 1 to 2
    if j = 2 then x = pass + 'word'
  end
  return
