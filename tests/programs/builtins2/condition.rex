/* CONDITION's answers before any condition, in a CALL ON handler and in a SIGNAL ON handler */
say 'before:' '['condition('C')']' '['condition('D')']' '['condition('I')']' '['condition('S')']' '['condition()']'
call on objection name handler
r = raiseobjection('Bad input', 'x < 0')
say 'raise answered' r
say 'after the handler:' '['condition('C')']'
signal on novalue name nv
y = NOSUCHVAR
say 'not reached'
exit 1

handler:
  say 'C:' condition('C')
  say 'I:' condition('I') condition()
  say 'S:' condition('S')
  parse value condition('D') with d1 '0a'x d2 '0a'x d3
  say 'D:' d1 '|' strip(d2) '|' strip(d3)
  return

nv:
  say 'C:' condition('C')
  say 'I:' condition('I') condition()
  say 'S:' condition('S')
  parse value condition('D') with d1 '0a'x d2
  say 'D:' d1 '|' strip(d2)
  exit 0
