/* Case, substring and strip: LOWER, UPPER, OVERLAY, REVERSE, RIGHT, SUBSTR, STRIP */
call t "UPPER('abcdef',2,3)"
call t "UPPER('abc',5)"
call t "UPPER('abc')"
call t "LOWER('ABC')"
call t "LOWER('ABC',2,0)"
call t "LOWER('ABC',2,9)"
call t "OVERLAY('xy','abcdef')"
call t "OVERLAY('xy','abcdef',3)"
call t "OVERLAY('xy','ab',5,,'.')"
call t "OVERLAY('x','abc',2,3,'+')"
call t "OVERLAY('wxyz','abcdef',2,1)"
call t "OVERLAY('abcdef','xy')"
call t "C2X(OVERLAY('x','610062'x))"
call t "REVERSE('abc')"
call t "REVERSE('')"
call t "C2X(REVERSE('610062'x))"
call t "RIGHT('abc',5,'.')"
call t "RIGHT('abcde',2)"
call t "SUBSTR('abc',2)"
call t "SUBSTR('abc',2,4,'.')"
call t "SUBSTR('abc',5,2)"
call t "SUBSTR('abc',4)"
call t "C2X(SUBSTR('61006263'x,2,2))"
call t "STRIP('  ab  ')"
call t "STRIP('  ab  ','t')"
call t "STRIP('xxabxx',,'x')"
call t "STRIP(' '||'09'x||'ab'||'09'x)"
call t "STRIP('xxab','Leading','x')"
call t "UPPER('a',0)"
call t "SUBSTR('abc',1.5)"
call t "STRIP('a','x')"
call t "RIGHT('a')"
call t "REVERSE('a','b')"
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
