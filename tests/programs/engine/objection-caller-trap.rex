/* A routine's objection without a trap of its own is taken by its caller's SIGNAL ON. */
signal on objection name obj
call raiser
say 'not reached'
exit
raiser:
call raiseobjection 'bad thing'
return
obj:
say 'caller took the objection'
