/* How TREE's methods fail */
t = ^^tree('a')
call try "say t~tohtmlstring('UL', 'P', 'LI', 'X')"
call try "say t~toxmlstring('tree', ' ')"
call try "say t~setcontent('b', 'c')"
call try 'say t~haschild(1)'
call try 'say t~tostring(1)'
call try 'x = ^^tree(1, 2, 3, 4)'
call try 'say t~nosuchmethod'
/* Nothing changed */
say t~getcontent t~haschild t~hassuccessor
exit
try:
  signal on syntax name failed
  interpret arg(1)
  return
failed:
  say arg(1) '->' rc condition('D')
  return
