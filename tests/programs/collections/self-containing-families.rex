/* A map, set, ordered vector or table that holds itself, directly or through others, is written
   once in every rendering; a repeat is written by its display name */
m = ^^map; r = m~add('s', m); r = m~add('a', 1)
say m~tostring
say m~join('; ')
say m~tohtmlstring
say m~toxmlstring
say m~tohtmltablestring
say m~tostem('q') q.1 q.2
say m~tosystemqueue; parse pull a; parse pull b; say a '|' b
s = ^^set(); s~add(s); s~add('b')
say s~tostring
say s~join(';')
say s~tohtmlstring
say s~toxmlstring
say s~tostem('t') t.1 t.2
o = ^^orderedvector(1); o~add(o)
say o~tostring
say o~tohtmlstring
say o~toxmlstring
say o~tostem('z') z.1 z.2
say o~tosystemqueue; parse pull a; parse pull b; say a '|' b
/* Through each other: a map in a vector in the map, an ordered vector in a set in it */
v = ^^vector('x'); n = ^^map; r = n~add('v', v); v~add(n)
say v~tostring
say n~tohtmlstring
p = ^^set(); w = ^^orderedvector(p); p~add(w)
say p~tostring w~tostring
say w~tohtmlstring
/* A table with itself in a cell; the XML writes cells by their own texts */
t = ^^table('A', 'B'); t~adddelimitedstring('1,2', ','); t~setvalue(1, 2, t)
say t~tostring
say t~tohtmlstring
say t~toxmlstring
say t~tostem('c') c.1.2
say t~tosystemqueue; parse pull a; say a
/* Deep nesting without a cycle: error 11, never a crash */
call deep 'map'
call deep 'set'
call deep 'orderedvector'
exit
deep:
  d = ^^map
  do 3100
    interpret 'e = ^^'arg(1)
    if arg(1) == 'map' then r = e~add('k', d)
    else e~add(d)
    d = e
  end
  signal on syntax name toodeep
  say length(d~tohtmlstring)
  return
toodeep:
  say arg(1)':' rc errortext(rc)
  return
