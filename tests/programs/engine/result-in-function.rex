/* A CALL inside a routine run as a function leaves that routine's RESULT alone. */
say f()
exit
f: procedure
result = 'own'
call g
return result
g: procedure
return 'from g'
