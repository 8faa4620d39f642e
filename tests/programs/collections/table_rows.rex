/* TABLE: headings, rows fitted to the width and made as VECTORs, rows shared with GETAT */
t = ^^table('A', 'B'); say t~width t~size
say t~adddelimitedstring('1,2,3', ',')~size t~getvalue(1, 1) t~getvalue(1, 2)
t~adddelimitedstring('x', ',')
say row(2) '['t~getvalue(2, 2)']' t~getat(2)~size
/* An empty text is one empty cell, an empty delimiter keeps the text whole */
t~adddelimitedstring('', ','); t~adddelimitedstring('p;q', '')
say row(3) row(4) t~size
/* Rows are shared: the VECTOR from GETAT is the table's row */
r = t~getat(1); r~setat(2, 'changed'); say t~getvalue(1, 2)
say t~removeat(4)~join('|') t~size
/* Rows from aggregates keep string forms; SETVALUE keeps what it is given */
v = ^^vector(^^vector(7, 8), 'two', 'three')
t~addaggregate(v); say row(4) length(t~getvalue(4, 1))
say t~setvalue(4, 1, v) t~getvalue(4, 1)~size t~setvalue(4, 2, 'b2')
t~addaggregate(^^vector)
say t~size '['row(5)']'
/* INSERTAT before a row, or after the last */
t~insertat(1, ^^vector('first')); t~insertat(7, ^^vector('last'))
say row(1) row(7) t~size
/* Stems, the data queue and a collection of delimited texts */
s.0 = 3; s.1 = 'one'; s.2 = 'two'; s.3 = 'three'
queue 'q1'; queue 'q2'; queue 'q3'
u = ^^table('X', 'Y')
u~addstem('s'); u~addsystemqueue; say queued() u~size row(1, u) row(2, u)
u~adddelimitedstringaggregate(^^vector('a;b', 'c', 'd;e;f'), ';')
say u~size row(3, u) row(4, u) row(5, u)
/* GETCOLUMN and GETHEADINGS answer new VECTORs */
say u~getcolumn(2)~join('|') u~getheadings~join('|') u~getheading(2)
/* RESIZE keeps the first rows */
say u~resize(2)~size row(2, u)
/* A table without headings builds rows without cells */
e = ^^table; e~adddelimitedstring('a b', ' '); e~addaggregate(^^vector(1, 2))
say e~width e~size e~getat(1)~size e~getat(2)~size
exit
row: procedure expose t
  if arg(2, 'e') then return arg(2)~getat(arg(1))~join('|')
  return t~getat(arg(1))~join('|')
