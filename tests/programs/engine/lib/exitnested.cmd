/* EXIT in a routine CALLed from a function */
x = g()
say 'not reached'
exit 1
g: procedure
call f
return 'g'
f: exit 'nested'
