/* SOURCELINE: the count, a line, and the range error */
say sourceline()
say sourceline(1)
say sourceline(3)
signal on syntax
say sourceline(sourceline() + 1)
exit 1
syntax:
  parse value condition('D') with head '0a'x info
  say condition('C') '|' head '|' strip(info)
