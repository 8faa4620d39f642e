/* EXIT in a routine ends its whole program with the EXIT value wherever the call stands: in an
   assignment, SAY or IF, in arithmetic, in a CALL, in a CALL ON handler raised from the middle
   of a clause. Each external routine here is such a program; this one ends the same way. */
say 'assignment:' exitassign()
call exitassign
say 'call:' result
say 'say:' exitsay()
say 'if:' exitif()
say 'arithmetic:' exitarith()
say 'handler:' exithandler()
say 'handler in a call:' exitcallhandler()
say 'called from a function:' exitnested()
call exitnovalue
say 'no value: RESULT' symbol('RESULT')
x = f()
say 'not reached'
exit 1
f: procedure
exit 5
