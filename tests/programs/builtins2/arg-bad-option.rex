/* ARG with an option outside E and O */
signal on syntax
say arg(1, 'X')
exit 1
syntax:
  parse value condition('D') with . '0a'x info '0a'x value '0a'x
  say strip(info) '|' value
  say arg(, 'E')
  exit 1
