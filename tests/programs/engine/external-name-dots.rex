/* An external program named a.b.c runs as a: its error report names it so. */
call 'lib/multi.dot.name.rex'
