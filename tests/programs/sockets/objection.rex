/* Under CALL ON OBJECTION the errors of a socket are taken in place and the method goes on */
s = ^^Socket('udp')
s~close
call on objection
say 'sent' s~send('x') 'error' s~geterrorcode
say 'converted [' || s~convert('123', 'T') || ']'
exit
objection:
  say 'OBJECTION' condition('D')
  return
