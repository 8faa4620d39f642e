/* A file that cannot be opened is the note of INITIALIZE: ^^ answers the OBJECTION text and the
   program goes on. A read-only file takes no line and is never changed. Argument errors name
   the class and the method. */
trace off
'/bin/mkdir folder'
say ^^OutLineFile('no/such/folder/x.txt', 'N')
say ^^InLineFile('folder', 'N')
say ^^InOutLineFile('folder', 'N')
signal on objection
o = ^^OutLineFile('folder', 'N')
say 'not reached'
objection:
say 'objection' condition('D')
signal off objection

call lineout 'ro.txt', 'kept'
call stream 'ro.txt', 'c', 'close'
'/bin/chmod 444 ro.txt'
o = ^^OutLineFile('ro.txt', 'N')
say 'read-only' o~writeLine('x') o~size
call on notready
say 'trapped' o~writeLine('y') o~size
f = ^^InOutLineFile('ro.txt', 'N')
say 'in/out' f~size f~readLine f~writeLine('z') f~getAt(1) f~emit~size
call off notready
drop o f
say 'unchanged' linein('ro.txt') lines('ro.txt')
call stream 'ro.txt', 'c', 'close'

i = ^^InLineFile('ro.txt', 'N')
o = ^^OutLineFile('out.txt', 'N')
call Try "^^InLineFile('ro.txt', 'Y')"
call Try "^^OutLineFile('out.txt', 'N', 'x')"
call Try 'i~locate(0)'
call Try 'i~readLine(1)'
call Try 'o~emit(1)'
call Try 'o~permitWriteAtEnd()'
call Try "o~permitWriteAtEnd('yes')"
call Try 'o~readLine'
exit

notready:
  say 'notready' condition('D')
  return

Try:
  signal on syntax
  interpret 'r =' arg(1)
  say 'no error' arg(1)
  return
syntax:
  say 'error' rc condition('D')
  return
