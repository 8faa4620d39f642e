/* RAISEOBJECTION taken by CALL ON in place, and by SIGNAL ON in a caller */
call on objection name handler
say raiseobjection('Bad input')
call off objection
signal on objection name caught
call sub
say 'not reached'
exit 1

sub:
  x = raiseobjection('Bad', 'x < 0')
  say 'not reached in sub'
  return

handler:
  say 'handler:' condition('C') condition('I') '|' translate(condition('D'), '/', '0a'x)
  return

caught:
  parse value condition('D') with d1 '0a'x d2 '0a'x d3
  say 'caught:' condition('C') condition('I') '|' d1 '|' strip(d2) '|' strip(d3)
  exit 0
