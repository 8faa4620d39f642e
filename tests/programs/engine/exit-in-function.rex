/* EXIT without a value inside a function ends the program, not error 45 */
say 'before'
x = f()
say 'not reached'
exit 5
f: say 'in f'
exit
