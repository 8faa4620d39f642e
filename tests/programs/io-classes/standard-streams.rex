/* OUTSTREAM writes standard output and INSTREAM reads standard input, each through a stream of
   its own: every INSTREAM reads the redirected input from its first line, whatever PULL or
   another instance has read. */
o = ^^Outstream; say o~writeLine('a', 'b')
i = ^^Instream; say i~readLine i~readLine '['i~readLine']'
say 'println' o~println()
say 'chained' o~emit~writeCharacters('chars ') o~emit~instanceUseCount
parse pull first
j = ^^Instream
say 'pulled' first 'then' j~hasInput c2x(j~readCharacters(3)) c2x(j~readCharacters()) j~readLine '['j~readLn']' j~hasInput

/* An INLINEFILE without a name reads what is left of standard input; an OUTLINEFILE without one
   writes its lines to standard output */
f = ^^InLineFile('', 'N')
say 'inlinefile' f~size f~readLine
w = ^^OutLineFile('')
w~writeLine('written at the end')
say 'before the end' w~size
drop w

/* CONSOLE writes like OUTSTREAM */
c = ^^Console
say 'console' c~writeLine() c~emit~writeLine('one', 'two')

call Try 'i~hasInput(1)'
call Try 'i~readCharacters(-1)'
call Try 'o~writeCharacters()'
call Try 'c~readLine(1)'
call Try 'i~noSuchMethod'
exit

Try:
  signal on syntax
  interpret 'r =' arg(1)
  say 'no error' arg(1)
  return
syntax:
  say 'error' rc condition('D')
  return
