/* INOUTLINEFILE edits a file in place: a read line and a write line of its own, the lines in a
   list, the whole list written back by EMIT and when the instance ends. */
call charout 'abc.txt', 'a' || '0a'x || 'b' || '0a'x || 'c' || '0a'x
call stream 'abc.txt', 'c', 'close'
f = ^^InOutLineFile('abc.txt', 'N')
say f~readLine f~readLine f~readLine '['f~readLine']'
say 'locateToRead' f~locateToRead(2) f~readLn
say 'locateToWrite' f~locateToWrite(4) f~writeLine('d')
say 'emit' f~emit~size f~getLast
say 'file' c2x(charin('abc.txt', 1, 100))
call Try 'f~locateToWrite(6)'
call Try 'f~locateToRead(5)'
call Try 'f~readLine(1)'
call Try 'f~permitWriteAtEnd(2)'
call Try "^^InOutLineFile('abc.txt', 'x')"

/* The write line goes on from where it was; the lines reach the file when the instance ends */
say 'writeLine' f~writeLine('e') f~size
drop f
say 'at end' c2x(charin('abc.txt', 1, 100))
call stream 'abc.txt', 'c', 'close'

/* A WRITELINE without LOCATETOWRITE overwrites from the first line; after PERMITWRITEATEND(0)
   the end of the instance leaves the file as it was */
g = ^^InOutLineFile('abc.txt', 'N')
say 'overwrite' g~writeLine('A', 'B') g~getAt(1) g~getAt(2) g~getAt(3) g~permitWriteAtEnd(0)~size
drop g
say 'kept' c2x(charin('abc.txt', 1, 100))
call stream 'abc.txt', 'c', 'close'

/* A new file: no lines, any read line accepted, WRITELINE adds line 1 */
g = ^^InOutLineFile('new.txt', 'N')
say 'new' g~size g~locateToRead(9) '['g~readLine']' g~writeLine('first') g~size
drop g
say 'new file' c2x(charin('new.txt', 1, 100))

/* The console and the default streams are refused */
say ^^InOutLineFile('')
say ^^InOutLineFile('!')
exit

Try:
  signal on syntax
  interpret 'r =' arg(1)
  say 'no error' arg(1)
  return
syntax:
  say 'error' rc condition('D')
  return
