/* CALL ON runs its handler in place and goes on; CALL OFF disarms; SIGNAL ON jumps */
call on error name handler
'zav-no-such-command-for-this-test'
say 'continued after the handler'
call off error
'zav-no-such-command-for-this-test'
say 'an untrapped ERROR passes'
signal on novalue
say 'value:' unsetvariable
say 'skipped'
novalue:
say 'NOVALUE trapped from line' sigl
signal on syntax name oops
if 'maybe' then nop
say 'skipped too'
oops:
say 'SYNTAX trapped from line' sigl
exit

handler:
  say 'handler called from line' sigl
  return
