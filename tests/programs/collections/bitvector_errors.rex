/* How BITVECTOR's methods fail */
b = ^^bitvector
call try 'say b~getat(129)'
call try 'say b~getat(0)'
call try "say b~setat(5, '2')"
call try "say b~setat(5, '10')"
call try 'say b~getmultiple(127, 3)'
call try 'say b~getmultiple(1, 129)'
call try "say b~setmultiple(128, '01')"
call try "say b~setmultiplebytes(121, 'ab')"
call try "say b~fromstring(copies('1', 129))"
call try "say b~fromstring('102')"
call try 'say b~resize(4097)'
call try 'say b~count(1)'
call try "say b~and('1010')"
call try 'say b~or(^^vector)'
call try 'x = ^^bitvector(copies(0, 129))'
b~resize(4096)
call try 'say b~getat(4097)'
say b~getat(4096) b~count
/* With the OBJECTION trap on, the class note is OBJECTION */
call on objection name noted
say b~exclusiveor(^^table)~count
exit
noted:
  say 'OBJECTION' condition('D')
  return
try:
  signal on syntax name failed
  interpret arg(1)
  return
failed:
  say arg(1) '->' rc condition('D')
  return
