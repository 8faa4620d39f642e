/* an EXIT inside a function ends the program: the clause that called it has no further effect */
say 'start'
say 'never' f()
say 'never reached'
exit 1

f: exit 5
