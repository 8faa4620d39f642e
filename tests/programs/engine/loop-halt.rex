/* A halt reaches a loop that runs untraced after the clause that was running: CALL ON HALT
   takes it and the loop goes on; SIGNAL ON HALT leaves the loop. */
call on halt name caught
halts = 0
do i = 1 to 4
  if i = 2 then 'kill -INT $PPID'
  n = i
end
say 'halts' halts 'n' n
signal on halt name stopped
do i = 1 to 4
  if i = 3 then 'kill -INT $PPID'
  n = i
end
say 'not reached'
stopped:
say 'stopped at' i 'sigl' sigl 'n' n
exit

caught:
  halts = halts + 1
  say 'halt at line' sigl 'in round' i
  return
