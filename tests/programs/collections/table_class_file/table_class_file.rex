/* A class file VECTOR stands in for ^^vector, never for the rows and columns of a table */
v = ^^vector
say v~size
t = ^^table('A', 'B')
t~adddelimitedstring('1,2', ',')
say t~getat(1)~size t~getcolumn(2)~size t~getheadings~size t~getvalue(1, 2)
say t~tostring
