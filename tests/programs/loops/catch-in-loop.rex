/* An error that passes out of a routine called in a loop, taken by a CATCH of the loop, lets
   the loop go on with its next pass instead of starting again */
names = '1bad'
do i = 1 to 3
  say 'pass' i
  call fails
  say 'not reached'
  catch syntax
    say 'caught in pass' i
end
say 'after:' i
n = 0
do 2
  n = n + 1
  call objects n
  say 'not reached'
  catch objection
    say 'counted loop caught the objection of call' n
end
exit

fails: procedure expose (names)
  return

objects: procedure
  parse arg call
  do j = 1 to 2
    if j = 2 then call raiseobjection 'from call' call
  end
  return
