/* EXIT from a function in SAY */
say f()
say 'not reached'
exit 1
f: procedure
exit 'said'
