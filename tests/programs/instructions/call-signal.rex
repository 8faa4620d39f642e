/* SIGNAL sets SIGL to its own line and jumps; SIGNAL VALUE computes the label */
signal ahead
say 'skipped'
ahead:
say 'SIGL is' sigl
where = ' back '
signal value where
say 'skipped too'
back:
say 'SIGL is' sigl
call sub
say 'after the call SIGL is' sigl
exit

sub:
  return
