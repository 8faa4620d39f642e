/* RAISEOBJECTION with no OBJECTION trap anywhere ends the program with error 60 */
say 'before'
call sub
say 'not reached'
exit 0
sub:
  x = raiseobjection('Bad')
  say 'not reached in sub'
  return
