/* A function that calls itself without end is stopped with error 11; so is INTERPRET. */
say 'start'
say deeper(1)
say 'not reached'
exit
deeper:
  interpret 'return deeper(arg(1) + 1)'
