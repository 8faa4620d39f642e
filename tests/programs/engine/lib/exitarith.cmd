/* EXIT from a function in arithmetic */
x = f() + 0
say 'not reached'
exit 1
f: procedure
exit 4
