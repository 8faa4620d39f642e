/* Search, count and replace: CHANGESTR, COUNTSTR (default order), COMPARE, INDEX, LASTPOS */
call t "CHANGESTR('abcabc','b','XY')"
call t "CHANGESTR('abc','','x')"
call t "CHANGESTR('aaa','aa','b')"
call t "COUNTSTR('aaaa','aa')"
call t "COUNTSTR('abc','')"
call t "C2X(CHANGESTR('610062'x,'00'x,'--'))"
call t "C2X(CHANGESTR('78007800'x,'x','7979'x))"
call t "COUNTSTR('0061006100'x,'0061'x)"
call t "COUNTSTR('61006161'x,'a')"
call t "COMPARE('abc','abc  ')"
call t "COMPARE('abc','abd')"
call t "COMPARE('ab-','ab','-')"
call t "COMPARE('','x')"
call t "COMPARE('abcx','abc')"
call t "COMPARE('610062'x,'610063'x)"
call t "INDEX('abcabc','c')"
call t "INDEX('abcabc','c',4)"
call t "INDEX('abc','x')"
call t "INDEX('abc','abcd')"
call t "INDEX('abc','c',10)"
call t "INDEX('abc','')"
call t "INDEX('61006263'x,'c')"
call t "LASTPOS('c','abcabc')"
call t "LASTPOS('c','abcabc',5)"
call t "LASTPOS('bc','abcabc',6)"
call t "LASTPOS('x','')"
call t "LASTPOS('','abc')"
call t "LASTPOS('a','abca',1)"
call t "LASTPOS('a','610062'x)"
call t "CHANGESTR('a','b')"
call t "COUNTSTR('a','b','c')"
call t "COMPARE('a','b','')"
call t "INDEX('a','b',0)"
call t "LASTPOS('a','b','x')"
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
