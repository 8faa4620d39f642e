/* LINEIN, LINEOUT and LINES on file streams */
call on notready name report
f = 'five.txt'
say 'lines' lines(f)
say 'line 2' linein(f, 2) 'then' linein(f) 'lines' lines(f)
say 'count 0' '['linein(f, , 0)']' linein(f)
say 'skip' '['linein(f, 3, 0)']' linein(f)
say 'position' lineout(f, , 4) lineout(f, 'FOUR') lineout(f)
do i = 1 while lines(f) > 0
  say i linein(f)
end
say 'at end' '['linein(f)']'
say 'closed' lineout(f)
new = 'new.txt'
say 'state' stream(new) stream(new, 'c', 'linebreak' '0a'x) stream(new)
say 'written' lineout(new, 'first') lineout(new, 'a' || '0a'x || 'b') lineout(new, '') stream(new)
say 'lines after writing' lines(new)
say 'padded' lineout(new, 'x', 7)
say 'close' lineout(new)
say 'reopened' lines(new)
do while lines(new) > 0
  say '['linein(new)']'
end
say 'cr lf' charout('mixed.txt', 'a' || '0d0a'x || 'b' || '0d'x || 'c' || '0a0d'x || 'd' || '0d0d'x || 'e') charout('mixed.txt')
do while lines('mixed.txt') > 0
  say '<'linein('mixed.txt')'>'
end
exit 0
report:
  say 'NOTREADY' condition('D')
  return
