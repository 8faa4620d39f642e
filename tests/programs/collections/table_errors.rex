/* How TABLE's methods fail */
t = ^^table('A', 'B')
do i = 1 to 3; t~adddelimitedstring(i','i, ','); end
call try 'say t~resize(0)'
call try 'say t~resize(4)'
call try 'say t~insertat(5, ^^vector)'
call try 'say t~setat(5, ^^vector)'
call try "say t~setat(1, 'plain')"
call try "say t~setat(1, ^^vector, 'x')"
call try "say t~columncontains(1, 'a', 'K')"
call try "say t~columncontains(3, 'a')"
call try "say t~setheading(3, 'C')"
call try 'say t~getheading(0)'
call try 'say t~width(1)'
call try 'say t~getvalue(4, 1)'
call try 'say t~todelimitedstring'
call try "say t~toxmlstring('a', ' ')"
call try "say t~tostem('a.b.')"
/* TABLE answers its own names only: no list method stores a row that is not a VECTOR */
call try 'say t~add(1)'
call try 'say t~addfirst(1)'
/* A row shorter than the width: its missing cells are out of range */
t~getat(1)~removeat(2)
call try 'say t~getvalue(1, 2)'
call try 'say t~getcolumn(2)'
say t~setvalue(1, 2, 'back') t~getvalue(1, 2)
/* On an empty table every row number is out of range */
e = ^^table('A')
call try 'say e~resize(5)'
call try 'say e~resize(0)'
call try 'say e~getvalue(1, 1)'
call try "say e~setvalue(1, 1, 'x')"
call try "say e~rowcontains(1, 'x')"
call try 'say e~getat(1)'
call try 'say e~removeat(1)'
say e~size e~isempty
/* On a table without headings every column number is out of range */
n = ^^table; n~adddelimitedstring('x', ',')
call try 'say n~getheading(1)'
call try 'say n~getcolumn(1)'
call try "say n~setheading(1, 'H')"
call try "say n~columncontains(1, '')"
/* With the OBJECTION trap on, an argument without a count is noted */
call on objection name noted
say t~addaggregate(^^BadSize)~size t~getat(4)~join('|')
exit
noted:
  say 'OBJECTION' condition('D')
  return
try:
  signal on syntax name failed
  interpret arg(1)
  return
failed:
  say arg(1) '->' rc condition('D')
  return
