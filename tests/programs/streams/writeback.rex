/* Files still open when a program ends are written back completely, also after an untrapped
   error; a write-back that fails is reported and the run does not end with 0 */
zav = '"$(readlink /proc/$PPID/exe)"'
zav 'writeback-inner.cmd 2>/dev/null'
say 'inner rc' rc
say 'lines' lines('kept.txt') 'last' linein('kept.txt', 1000)
say 'chars' charin('chars.txt', 1, 20)
zav 'lost-output-inner.cmd 2>&1'
say 'lost rc' rc
say 'saved' linein('saved.txt')
call on notready name report
say 'close' lineout('/dev/full', 'x') lineout('/dev/full') charout('/dev/full', 'y') charout('/dev/full')
say 'state' stream('/dev/full')
say 'closed by command' stream('/dev/full', 'c', 'close')
say 'purged' stream('/dev/full', 'c', 'purge') stream('/dev/full', 'c', 'close') stream('/dev/full')
exit 0
report:
  say '  NOTREADY' condition('D')
  return
