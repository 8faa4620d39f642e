/* An error inside a routine run as a function still ends the program with its number. */
say 'value' f()
say 'not reached'
exit
f:
numeric digits 0
return 1
