/* A shell killed by a signal gives a negative RC and FAILURE; "not found" (127) is an ERROR */
'kill -TERM $$'
say 'untrapped' rc
call on error name erred
'no-such-command-of-zav 2>/dev/null'
say 'not found' rc
call on failure name failing
'kill -TERM $$'
say 'both' rc
signal on failure name failed
'kill -KILL $$'
say 'not reached'
exit 1

erred:
  say 'error' rc
  return
failing:
  say 'failure' rc
  return
failed:
  say 'signalled' rc
  exit 0
