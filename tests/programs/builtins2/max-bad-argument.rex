/* MAX with an omitted argument fails on it, trapped */
signal on syntax
say max(1, , 2)
exit 1
syntax:
  parse value condition('D') with head '0a'x info '0a'x value '0a'x
  say condition('C') '|' head '|' strip(info) '|' value
  exit 0
