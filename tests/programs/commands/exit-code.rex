/* A shell's exit code becomes RC; ERROR is raised only while it is trapped */
'exit 3'
say 'untrapped' rc
call on error name erred
'exit 4'
say 'after' rc
'exit 0'
say 'zero' rc
exit 0

erred:
  say 'error' rc
  return
