/* How the methods of the built-in classes fail */
v = ^^vector(1, 2)
l = ^^list(1, 2)
s = ^^stack(1)
/* A name only another family member registers is error 54, though the shared dispatcher knows it */
call try 'say v~pop'
call try 'say v~top'
call try 'say l~pullfirst'
call try 'say l~pushfirst(0)'
call try 'say s~first'
/* A class that registers no INITIALIZE: creation skips it, a call finds none */
w = ^^widecharactervector('not used')
call try 'say w~initialize'
/* The universal methods answer as they do for any instance */
o = ^^outstream('not used')
say o~tostring o~isinstanceofclass('Outstream') o~isinstanceofclass('Instream')
/* Argument errors name the instance's class and the method */
call try 'v~resize(0)'
call try 'say v~exists(0)'
call try 'say v~getat(3)'
call try 'say v~insertat(0, 1)'
call try 'say s~pop(1)'
call try "say l~addaggregate('no instance')~size"
/* The argument of ADDAGGREGATE answers no SIZE */
call try 'say v~copyaggregate(^^aggregate)~size'
say v~size l~size s~size
exit
try:
  signal on syntax name failed
  interpret arg(1)
  return
failed:
  say arg(1) '->' rc condition('D')
  return
