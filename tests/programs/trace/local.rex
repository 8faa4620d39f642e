/* With ZAV_TRACE_LOCAL=Y every routine starts with the default setting instead of its caller's */
trace r
call routine
x = 'caller'
exit
routine:
  y = 'routine, not traced'
  trace r
  z = 'routine, traced'
  return
