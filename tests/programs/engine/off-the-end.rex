/* A routine that runs past the last clause ends the whole program as EXIT would. */
result = 'kept'
call tail
say 'not reached'
exit 5
tail:
say 'in tail'
