/* POS, VERIFY, TRANSLATE and XRANGE */
call t "POS('b','abcb')"
call t "POS('b','abcb',3)"
call t "POS('','abc')"
call t "POS('abcd','abc')"
call t "POS('c','abc',4)"
call t "POS('b','000062'x)"
call t "VERIFY('123','0123456789')"
call t "VERIFY('1a3','0123456789')"
call t "VERIFY('1a3','0123456789','M')"
call t "VERIFY('abc','xyz','M')"
call t "VERIFY('','x')"
call t "VERIFY('abc','')"
call t "VERIFY('abc','','M')"
call t "VERIFY('abc','abc','N',5)"
call t "VERIFY('aab','a','n',2)"
call t "VERIFY('610062'x,'6100'x)"
call t "TRANSLATE('abc')"
call t "TRANSLATE('abcd','xy','ab')"
call t "TRANSLATE('abcd','','ab','.')"
call t "TRANSLATE('abc','x','ab')"
call t "TRANSLATE('aba','xy','aa')"
call t "TRANSLATE('','x','y')"
call t "TRANSLATE('0102'x,'AB')"
call t "TRANSLATE('610062'x,'-','00'x)"
call t "XRANGE('a','e')"
call t "C2X(XRANGE('FE'x,'01'x))"
call t "XRANGE('a','a')"
call t "LENGTH(XRANGE())"
call t "C2X(XRANGE(,'02'x))"
call t "C2X(SUBSTR(XRANGE(),255))"
call t "VERIFY('a','b','X')"
call t "XRANGE('ab')"
call t "POS('a','b',0)"
call t "TRANSLATE('a','b','c','dd')"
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
