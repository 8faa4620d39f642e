/* A class that extends INLINEFILE or OUTLINEFILE has their methods but not the steps of the two
   classes themselves: no question, no line read, and its file is opened for reading only. */
call lineout 'three.txt', 'one'
call lineout 'three.txt', 'two'
call lineout 'three.txt', 'three'
call stream 'three.txt', 'c', 'close'
i = ^^MyInput('three.txt')
say 'my input' i~size '['i~readLine']' i~locate(1) i~isInstanceOfClass('InLineFile')
drop i
i = ^^MyInput('missing.txt')
say 'missing' i~size stream('missing.txt', 'c', 'exists')
drop i
o = ^^MyOutput('three.txt')
say 'my output' o~writeLine('replaced') o~counted o~add('added')~counted
drop o
say 'unchanged' linein('three.txt') linein('three.txt') linein('three.txt')
call stream 'three.txt', 'c', 'close'

signal on syntax
i = ^^MyInput('three.txt')
say i~locate('x')
exit
syntax:
say 'error' rc condition('D')
