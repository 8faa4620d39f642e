/* EXIT from a function in an assignment */
x = f()
say 'not reached'
exit 1
f: procedure
exit 'assigned'
