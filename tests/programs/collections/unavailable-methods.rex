/* A name a class registers whose body is still to come is error 43 naming it; the universal
   methods answer as they do for any instance */
w = ^^widecharactervector('not used')
say w~tostring w~isinstanceofclass('WideCharacterVector') w~isinstanceofclass('CharacterVector')
call try 'say w~size'
call try 'say w~initialize'
call try 'm = ^^map'
call try 'd = ^^Drive'
call try 'say ^^vector(1, 2)~sum'
call try "say ^^list(1, 'b')~tohtmlstring"
exit
try:
  signal on syntax name failed
  interpret arg(1)
  return
failed:
  say arg(1) '->' rc condition('D')
  return
