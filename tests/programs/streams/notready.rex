/* The NOTREADY texts, raised only while NOTREADY is trapped */
say 'untrapped' '['charin('missing.txt')']' lines('missing.txt') chars('missing.txt') '['linein('missing.txt')']'
say 'created nothing' stream('missing.txt', 'c', 'exists')
call on notready name report
say 'charin' '['charin('missing.txt')']'
say 'lines' lines('missing.txt')
'mkdir folder'
say 'folder' '['linein('folder')']'
say 'folder out' lineout('folder', 'x') charout('folder', 'abc')
'printf "kept\n" > ro.txt; chmod 444 ro.txt'
say 'read-only' linein('ro.txt') lineout('ro.txt', 'no') charout('ro.txt', 'no')
say 'purged read-only' stream('ro.txt', 'c', 'purge')
say 'eof' '['linein('ro.txt', 2)']'
say 'closed' lineout('ro.txt')
say 'content' linein('ro.txt')
say 'writer' lineout('five.txt', 'six')
say 'reader' linein('./five.txt') linein('./five.txt') lines('./five.txt')
say 'second writer' lineout('./five.txt', 'theirs') charout('./five.txt', 'abc')
say 'closed' lineout('five.txt') lineout('./five.txt')
say 'after close' linein('five.txt', 6)
call off notready
say 'off' '['linein('ro.txt')']'
signal on notready name ended
say 'not reached' charin('missing.txt')
exit 1
report:
  say '  NOTREADY' condition('D')
  return
ended:
  say 'SIGNAL ON NOTREADY at line' sigl condition('C')
  exit 0
