/* STREAM and the stream built-ins refuse what a stream cannot honour */
call Try "stream('x.txt', 'S', 'CLOSE')"
call Try "stream('x.txt', 'd', 'close')"
call Try "stream('x.txt', 'C')"
call Try "stream('x.txt', 'Q')"
call Try "stream('x.txt', , 'close')"
call Try "stream('cd', 'C', 'CHDISK')"
call Try "charin('!', 1)"
call Try "charin('console', , 256)"
call Try "linein('!', 1)"
call Try "lineout('console', 'x', 2)"
call Try "charout('!', 'x', 1)"
call Try "charin('x.txt', 0)"
call Try "lineout('x.txt', 'a', 0)"
call Try "charout('x.txt', 'a', -1)"
say 'created' stream('x.txt', 'c', 'exists')
exit 0
Try:
  signal on syntax name caught
  interpret 'r =' arg(1)
  say arg(1) '->' '['r']'
  return
caught:
  say arg(1) '->' condition('D')
  return
