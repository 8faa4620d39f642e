/* A routine that calls itself without end is stopped with error 11, not by the machine. */
say 'start'
call again 1
say 'not reached'
exit
again: procedure
  call again arg(1) + 1
  return
