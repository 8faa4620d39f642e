/* EXIT with a number ends the process with it; an EXIT in a function ends the program. */
say 'start'
x = f()
say 'not reached'
exit 1
f:
exit 7
