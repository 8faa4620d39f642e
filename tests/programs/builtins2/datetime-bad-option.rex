/* DATE and TIME refuse letters outside their options */
signal on syntax
x = date('X')
exit 1
syntax:
  parse value condition('D') with . '0a'x info '0a'x value '0a'x
  say strip(info) '|' value
  x = time('Z')
