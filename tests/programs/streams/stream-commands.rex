/* STREAM: state and description requests and the stream commands */
f = 'x.txt'
say 'state' stream(f) stream(f, 's') stream(f, 'S') '['stream(f, 'D')']'
say 'unknown command' stream(f, 'c', 'nosuch') stream(f, 'c', 'exists') stream(f)
say 'close not open' stream(f, 'c', 'close') stream(f, 'c', 'exists')
say 'write' charout(f, 'abc') stream(f) stream(f, 'c', 'exists')
say 'default' stream('') stream('!') stream('console')
say 'close' stream(f, 'C', 'CLOSE') stream(f) chars(f)
say 'purge open' charin(f, 1, 1) stream(f, 'c', 'purge') chars(f) stream(f, 'c', 'close') chars(f)
say 'purge closed' stream(f, 'c', 'close') stream(f, 'c', 'purge') stream(f, 'c', 'exists') stream(f, 'c', 'purge')
say 'purge default' stream('', 'c', 'purge')
say 'linebreak' stream('crlf.txt', 'c', 'linebreak' '0d0a'x) lineout('crlf.txt', 'a') lineout('crlf.txt')
say '  bytes' c2x(charin('crlf.txt', 1, 10))
say 'linebreak rest' stream('two.txt', 'c', 'LineBreak   ;;') lineout('two.txt', 'a') lineout('two.txt') charin('two.txt', 1, 10)
'mkdir -p listing/sub listing/other listing/.hidden'
'touch listing/b.txt listing/a.txt listing/c.dat listing/.dot.txt listing/sub/inner.txt'
say 'exists' stream('listing', 'c', 'exists') stream('listing/a.txt', 'c', 'EXISTS') stream('nothing', 'c', 'exists')
say 'isdir' stream('listing', 'c', 'isdir') stream('listing/a.txt', 'c', 'isdir') stream('nothing', 'c', 'isdir')
info = stream('listing/a.txt', 'c', 'fileinfo')
say 'fileinfo' words(info) length(word(info, 1)) word(info, 2) word(info, 3)
info = stream('listing', 'c', 'fileinfo')
say 'fileinfo folder' word(info, 2) word(info, 3) '['stream('nothing', 'c', 'fileinfo')']'
'chmod 444 listing/c.dat'
say 'fileinfo read-only' subword(stream('listing/c.dat', 'c', 'fileinfo'), 2)
say 'files' stream('listing/*.txt', 'c', 'files') queued()
call ShowQueue
say 'all files' stream('listing/*.*', 'c', 'files')
call ShowQueue
say 'dirs' stream('listing/*', 'c', 'dirs')
call ShowQueue
push 'kept on top'
say 'appended' stream('listing/s*', 'c', 'dirs')
call ShowQueue
start = stream('', 'c', 'chdir')
say 'chdir' (stream('listing', 'c', 'chdir') == start) (stream('', 'c', 'chdir') == start'/listing')
say 'files here' stream('', 'c', 'files')
call ShowQueue
say 'chdir back' (stream('..', 'c', 'chdir') == start'/listing') (stream('', 'c', 'chdir') == start)
say 'chdir fails' '['stream('no/such/folder', 'c', 'chdir')']' '['stream('c:\', 'c', 'chdir')']'
say 'chdisk' stream('', 'c', 'chdisk') '['stream('c:', 'c', 'chdisk')']' '['stream('c', 'c', 'chdisk')']'
say 'drive' '['stream('c:', 'c', 'drive')']' word(stream('/', 'c', 'drive'), 1)
exit 0

ShowQueue:
  do queued()
    parse pull line
    say '  ' line
  end
  return
