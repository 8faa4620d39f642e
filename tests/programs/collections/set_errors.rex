/* How COMPARATOR and the set operations fail */
s = ^^set(2, 1)
call try "x = s~comparator('bogus')"
call try "x = s~comparator('')"
call try 'x = s~comparator()'
say 'still' s~tostring
/* A set operation needs a SET instance: a plain value is an argument error, an instance of
   another class an invalid instance, raised as SYNTAX when no OBJECTION trap is on */
call try "x = s~difference('plain')"
call try 'x = s~union(^^orderedvector(1))'
call try 'x = s~intersection(^^vector(1))'
call try 'x = s~nonintersection(^^map)'
/* With SIGNAL ON OBJECTION the note is OBJECTION 52 */
call objecting 'x = s~union(^^orderedvector(1))'
call objecting "x = s~comparator('neither')"
/* With CALL ON OBJECTION the method goes on and answers a new empty set */
call on objection name noted
x = s~difference(^^list(1))
say 'answered' x~size x~isinstanceofclass('SET')
call off objection
say 'operand' s~tostring
exit
noted:
  say 'noted' condition('C') condition('D')
  return
try:
  signal on syntax name failed
  interpret arg(1)
  say arg(1) '-> no error'
  return
failed:
  say arg(1) '->' rc condition('D')
  return
objecting:
  signal on objection name objected
  interpret arg(1)
  return
objected:
  say arg(1) '->' condition('C') condition('D')
  return
