/* Bit built-ins: BITAND, BITOR, BITXOR */
call t "C2X(BITAND('73'x,'27'x))"
call t "C2X(BITOR('15'x,'24'x))"
call t "C2X(BITXOR('12'x,'22'x))"
call t "C2X(BITAND('12'x))"
call t "C2X(BITAND('1234'x,'F0'x))"
call t "C2X(BITOR('1234'x,'F0'x))"
call t "C2X(BITXOR('F0'x,'1234'x))"
call t "C2X(BITAND('F0'x,'1234'x))"
call t "C2X(BITAND('1111'x,,'F0'x))"
call t "C2X(BITOR('12'x,'0F0F'x,'F0'x))"
call t "C2X(BITXOR('0F0F'x,'FF'x,'01'x))"
call t "C2X(BITAND('1256'x,'34'x,''))"
call t "C2X(BITOR('','01'x))"
call t "C2X(BITOR('0000'x,'0001'x))"
call t "C2X(BITAND('FFFF'x,'0F'x,'00'x))"
call t "BITAND('12'x,'34'x,'ab')"
call t "BITOR('a',,'xyz')"
call t "BITAND()"
call t "BITXOR('a','b','c','d')"
exit 0

/* Evaluates one case and shows its answer in brackets, or the error it raised. */
t: procedure
  parse arg expression
  signal on syntax name failed
  interpret "answer =" expression
  say expression "= ["answer"]"
  return
failed:
  say expression "-> error:" condition("D")
  return
