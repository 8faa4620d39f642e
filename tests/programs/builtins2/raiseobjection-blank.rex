/* RAISEOBJECTION needs a text that is not blank */
signal on syntax
x = raiseobjection(' ')
exit 1
syntax:
  parse value condition('D') with . '0a'x info '0a'x
  say strip(info)
  exit 0
