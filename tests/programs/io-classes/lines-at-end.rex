/* A line file still alive when the run ends writes its lines before the streams are closed, or
   opens its stream again when the program closed it: nothing of them is lost, however the run
   ends. Each ending is a run of the interpreter of its own. */
trace off  /* the runs that end in an error are expected */
files = 'held.txt static.txt cycle.txt closed.txt local.txt'
endings = 'normal error routine'
do e = 1 to words(endings)
  ending = word(endings, e)
  '"$(readlink /proc/$PPID/exe)" lines-at-end.cmd' ending '2>/dev/null'
  say ending 'rc' rc
  do i = 1 to words(files)
    f = word(files, i)
    if stream(f, 'c', 'exists') then do
      say ' ' f '[' || strip(charin(f, 1, 100), 'T', '0a'x) || ']'
      call stream f, 'c', 'close'
      '/bin/rm' f
    end
  end
end
