/* CHANGESTR and COUNTSTR with ZAV_ANSI_FUNCTIONS=Y: the needle comes first */
call t "CHANGESTR('b','abcabc','XY')"
call t "CHANGESTR('','abc','x')"
call t "COUNTSTR('aa','aaaa')"
call t "COUNTSTR('','abc')"
call t "C2X(CHANGESTR('00'x,'610062'x,'--'))"
call t "COUNTSTR('0061'x,'0061006100'x)"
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
