/* TABLE's renderings of the rows 1, 2 and 3, 4 under the headings A and B */
t = ^^table('A', 'B')
t~adddelimitedstring('1,2', ','); t~adddelimitedstring('3,4', ',')
say t~todelimitedstring(',')
say t~join(';')
say t~tostring == t~todelimitedstring(',')
say t~tohtmlstring
say t~tohtmlstring('class="grid"')
say t~tohtmlstring('')
say t~toxmlstring
say t~toxmlstring(' t ', 'hs', 'h', 'row id="r"')
/* A row longer than the width: all its cells in HTML and delimited text, the first two in XML */
t~getat(2)~add(5)
say t~tostring
say t~toxmlstring
/* A cell with a comma is quoted in the comma join; a cell naming an instance renders itself in
   HTML and contributes its empty text in XML */
t~setvalue(1, 1, 'a,b'); t~setvalue(1, 2, ^^tree('leaf'))
say t~tostring
say t~tohtmlstring
say t~toxmlstring
/* TOSTEM: a sub-stem per row; TOSYSTEMQUEUE: a comma-separated line per row */
u = ^^table('A', 'B')
u~adddelimitedstring('1,2', ','); u~adddelimitedstring('3,4', ',')
say u~tostem('s') s.0 s.1.0 s.1.1 s.1.2 s.2.0 s.2.1 s.2.2
say u~tosystemqueue queued()
do queued(); pull line; say line; end
/* An empty table */
e = ^^table('A', 'B')
say '['e~todelimitedstring(',')']'
say e~tohtmlstring
say e~toxmlstring
drop s.
say e~tostem('s.') s.0 e~tosystemqueue queued()
