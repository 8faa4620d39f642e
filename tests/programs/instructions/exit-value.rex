/* EXIT with a value ends the program with it as the exit code, also from inside a routine */
say 'start'
call deep
say 'never reached'
exit 1

deep:
  say 'in deep'
  exit 3
