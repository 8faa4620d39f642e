/* CONDITION('S') reads the trap of the activation that asks */
signal on novalue name nv
call on objection name handler
x = raiseobjection('first')
y = NOSUCHVAR
exit 1
handler:
  say 'handler' condition('C') condition('S')
  signal on objection
  say 'handler after SIGNAL ON' condition('S')
  return
nv:
  say 'main' condition('C') condition('S')
  signal on novalue
  say 'main after SIGNAL ON' condition('S')
  exit 0
