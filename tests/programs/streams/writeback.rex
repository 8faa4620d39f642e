/* Files still open when a program ends are written back completely, also after an untrapped
   error; a write-back that fails is reported and the run does not end with 0 */
zav = '"$(readlink /proc/$PPID/exe)"'
zav 'writeback-inner.cmd 2>/dev/null'
say 'inner rc' rc
say 'lines' lines('kept.txt') 'last' linein('kept.txt', 1000)
say 'chars' charin('chars.txt', 1, 20)
/* Files may not grow past half a megabyte (far above what any other file of the run needs),
   and that limit's signal is ignored: the long write fails */
'trap "" XFSZ; ulimit -f 1024;' zav 'lost-output-inner.cmd 2>&1'
say 'lost rc' rc
say 'saved' linein('saved.txt')
exit 0
