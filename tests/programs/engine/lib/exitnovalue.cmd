/* EXIT without a value from a function */
result = 3
x = f()
say 'not reached'
exit 1
f: procedure
exit
