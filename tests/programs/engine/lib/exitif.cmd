/* EXIT from a function in IF */
if f() then nop
say 'not reached'
exit 1
f: procedure
exit 'tested'
