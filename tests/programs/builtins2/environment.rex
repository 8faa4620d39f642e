/* LINESIZE, SCRSIZE, NAP, USERID: standard error is no terminal here */
say linesize() scrsize()
say datatype(nap(0), 'W') datatype(nap('2.9'), 'W') datatype(nap('1E3'), 'W')
u = userid()
say u \== '' & verify(u, ' ') > 0
exit 0
