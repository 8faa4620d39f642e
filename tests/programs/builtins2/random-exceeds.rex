/* RANDOM with a range above 100000 is error 26, trapped here */
signal on syntax
say random(0, 100000, 1)
say random(0, 100001)
say 'not reached'
exit 1
syntax:
  parse value condition('D') with head '0a'x info
  say condition('C') '|' head '|' strip(info)
  exit 0
