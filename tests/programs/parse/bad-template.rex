/* A malformed template is error 38 each time the clause runs, before any variable is assigned */
s = 'x y z'
call try 'parse var s a b +y'
call try 'parse var s a (b c) d'
call try 'parse var s a =(1x) d'
call try 'parse var s a b'
exit

try:
  parse arg code
  a = 'old'
  b = 'old'
  signal on syntax
  interpret code
  say 'no error:' a '|' b
  return
syntax:
  say condition('D') 'from' code 'leaves' a b
  return
