/* OUTLINEFILE collects lines and writes them when it ends; INLINEFILE reads a file's lines and
   hands them out one by one; both are vectors in every other respect. */
o = ^^OutLineFile('p.txt', 'N'); r = o~writeLine('one', 'two', 'three'); drop o; i = ^^InLineFile('p.txt', 'N'); say i~locate(3) i~readLine '['i~readLine']' i~locate(4)
say 'answer' r 'lines' i~size 'second' i~getAt(2)
say 'locate(1)' i~locate(1) 'read' i~readLine i~readLn
drop i
say 'file' c2x(charin('p.txt', 1, 100))
call stream 'p.txt', 'c', 'close'

/* EMIT writes the lines and answers the instance; WRITELINE replaces from the current line on */
o = ^^OutLineFile('q.txt', 'N')
o~add('added')
say 'writeLine' o~writeLine() o~writeLine('second', , 'last')
say 'emit' o~emit~size
say 'file' c2x(charin('q.txt', 1, 100))
call stream 'q.txt', 'c', 'close'
drop o
i = ^^InLineFile('q.txt', 'N')
say 'read back' i~size '['i~readLine']' '['i~readLine']' '['i~readLine']' '['i~readLine']' '['i~readLine']'
drop i

/* PERMITWRITEATEND(0) and an empty set of lines leave an existing file as it was */
call lineout 'keep.txt', 'old content'
call stream 'keep.txt', 'c', 'close'
o = ^^OutLineFile('keep.txt', 'N')
say 'permit' o~permitWriteAtEnd(0)~writeLine('new')
drop o
o = ^^OutLineFile('keep.txt', 'N')
drop o
say 'kept' linein('keep.txt')
call stream 'keep.txt', 'c', 'close'

/* A missing input file with N: no question, no lines */
i = ^^InLineFile('missing.txt', 'N')
say 'missing' i~size '['i~readLine']' i~locate(1) stream('missing.txt', 'c', 'exists')
drop i

/* The console is refused: the note of INITIALIZE, so no instance is made */
say ^^InLineFile('!')
say ^^OutLineFile('CONSOLE', 'N')
say ^^InLineFile('', 'N')~isInstanceOfClass('InLineFile')

/* A line that reads like the omitted-argument marker is a line like any other */
call lineout 'marker.txt', 'before'
call charout 'marker.txt', '->nil<-' || '0a'x
call lineout 'marker.txt', 'after'
call stream 'marker.txt', 'c', 'close'
i = ^^InLineFile('marker.txt', 'N')
say 'marker' i~size i~readLine i~readLine i~readLine
