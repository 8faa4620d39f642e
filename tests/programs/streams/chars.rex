/* CHARIN, CHAROUT and CHARS on file streams */
call on notready name report
f = 'seed.txt'
say 'chars' chars(f) 'lines' lines(f)
say 'append' charout(f, 'more')
say 'close' charout(f)
say 'read' c2x(charin(f, 1, 10))
say 'left' chars(f)
say 'overwrite' charout(f, 'J', 1) charout(f)
say 'first' charin(f, 1, 5) 'next' c2x(charin(f)) charin(f, , 3)
say 'zero' '['charin(f, , 0)']'
say 'empty text' charout('never.txt', '') stream('never.txt', 'c', 'exists')
say 'empty with start' charout('never.txt', '', 3) stream('never.txt', 'c', 'exists')
new = 'new.txt'
say 'new' charout(new, 'abc') stream(new) chars(new)
say 'gap' charout(new, 'Z', 6) c2x(charin(new, 1, 6))
say 'past end' c2x(charin(new, 5, 10)) chars(new)
say 'closed' charout(new) stream(new)
exit 0
report:
  say 'NOTREADY' condition('D')
  return
