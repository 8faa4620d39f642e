/* String editing built-ins: ABBREV, CENTER/CENTRE, COPIES, DELSTR, INSERT, JUSTIFY, LEFT, LENGTH */
call t "ABBREV('Print','Pri')"
call t "ABBREV('Print','PRI')"
call t "ABBREV('Print','Pri',4)"
call t "ABBREV('Print','')"
call t "ABBREV('','x',0)"
call t "ABBREV('','x')"
call t "ABBREV('Print','Printer')"
call t "CENTER('abc',8)"
call t "CENTER('abcde',2)"
call t "CENTER('abc',0)"
call t "CENTRE('ab',4,'*')"
call t "CENTER('abcd',7,'.')"
call t "COPIES('ab',0)"
call t "COPIES('ab',3)"
call t "DELSTR('abcde',2,2)"
call t "DELSTR('abc',4)"
call t "DELSTR('abcd',2)"
call t "DELSTR('abc',2,0)"
call t "DELSTR('abc',2,9)"
call t "INSERT('abc','def')"
call t "INSERT('123','abc',5,6,'-')"
call t "INSERT('abcdef','xy',1,2)"
call t "INSERT('x','abc',0)"
call t "INSERT('x','abc',,3)"
call t "JUSTIFY('The blue sky',14)"
call t "JUSTIFY('The blue sky',8)"
call t "JUSTIFY('abcdefgh',3)"
call t "JUSTIFY('one',6,'.')"
call t "JUSTIFY('a b c',8)"
call t "JUSTIFY('a b c d',9,'+')"
call t "JUSTIFY('  a   b  ',5)"
call t "LEFT('abc',5,'.')"
call t "LEFT('abcde',2)"
call t "LENGTH('')"
call t "LENGTH('abc')"
call t "C2X(INSERT('00'x,'ab',1))"
call t "C2X(CENTER('00'x,3))"
call t "LENGTH('61006200'x)"
call t "ABBREV('Print','Pri','x')"
call t "ABBREV('a','b',1,2)"
call t "CENTRE('a',-1)"
call t "CENTER('a',3,'ab')"
call t "DELSTR('abc',0)"
call t "JUSTIFY('a')"
call t "LEFT('a',1.5)"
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
