/* EXIT in a routine called from inside an expression runs the FINALLY sections of the
   routine and of every caller it ends, as a CALL of the routine does. */
say 'arithmetic gives' finallyarith()
do
  say 'x' exiter()
  say 'not reached'
finally
  say 'main cleanup'
end
say 'not reached'
exit 0
exiter: procedure
do
  exit 3
finally
  say 'routine cleanup'
end
