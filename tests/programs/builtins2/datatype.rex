/* DATATYPE with one and two arguments */
say datatype(' 12 ') datatype('12a') datatype('') datatype('-1.5E+3')
say datatype('', 'X') datatype('', 'A') datatype('', 'I')
say datatype('1 23', 'X') datatype('12 3', 'X') datatype(' AB cd ', 'X') datatype('abc', 'X')
say datatype('0101', 'B') datatype('0101 1', 'B')
say datatype('Ab9', 'A') datatype('Ab', 'M') datatype('Ab', 'L') datatype('ab', 'L') datatype('AB', 'U')
say datatype('3.5', 'W') datatype('3.0', 'W') datatype('1234567890', 'W')
numeric digits 12
say datatype('1234567890', 'W')
numeric digits 9
say datatype('12abc', 'S') datatype('a-b', 'S') datatype('1E5', 'S') datatype('a.b', 'symbol')
say datatype('x', '') datatype('x',)
exit 0
