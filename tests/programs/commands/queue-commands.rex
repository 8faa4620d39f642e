/* The queue commands run in-process; MAKEBUF answers the entry count and raises nothing */
call on error name erred
'makebuf'
say 'makebuf' rc
queue 'x'
'makebuf'
say 'makebuf' rc
'dropbuf x'
say 'dropbuf x' rc
'dropbuf 3'
say 'dropbuf 3' rc
'DROPBUF'
say 'dropbuf' rc
'newstack'
push 'hidden'
'delstack'
parse pull line
say 'left' line
exit 0

erred:
  say 'error' rc
  return
