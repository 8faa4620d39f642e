/* Word built-ins: WORDS, WORD, WORDINDEX, WORDLENGTH, WORDPOS, SUBWORD, SPACE, DELWORD, FIND */
tab = '09'x
call t "WORDS('')"
call t "WORDS('   ')"
call t "WORDS(' a'||'09'x||'b  c ')"
call t "WORDS('610062206300'x)"
call t "WORD('Now is the time',3)"
call t "WORD('Now is',5)"
call t "C2X(WORD('78206100620a'x,2))"
call t "WORDINDEX('  Now is',2)"
call t "WORDINDEX('Now',2)"
call t "WORDINDEX('002062'x,2)"
call t "WORDLENGTH('Now is the',3)"
call t "WORDLENGTH('a',2)"
call t "SUBWORD('Now  is the  time',2,2)"
call t "SUBWORD('Now  is   the time',1,3)"
call t "SUBWORD('a b c',2)"
call t "SUBWORD('a b c',2,0)"
call t "SUBWORD('a b',5)"
call t "SUBWORD('a b c',2,9)"
call t "SPACE('  Now  is   the ')"
call t "SPACE('a b c',0)"
call t "SPACE('a b',2,'-')"
call t "SPACE('')"
call t "SPACE('a'||'09'x||'b')"
call t "WORDPOS('the time','Now is the   time')"
call t "WORDPOS('the','Now is the time',4)"
call t "WORDPOS('is','This is')"
call t "WORDPOS('Th','This is')"
call t "WORDPOS('','a b')"
call t "WORDPOS('a','a b',3)"
call t "WORDPOS(' b'||'09'x||' c ','a b  c')"
call t "WORDPOS('b','610020 62'x)"
call t "FIND('now is the time','the time')"
call t "FIND('now is','later')"
call t "DELWORD('Now is the time',2)"
call t "DELWORD('Now is the time',2,2)"
call t "DELWORD('Now is the time',6)"
call t "DELWORD('a  b',3)"
call t "DELWORD('a  b',4)"
call t "DELWORD('a b c',1,1)"
call t "DELWORD('a b c',2,0)"
call t "DELWORD('a   b  c',1)"
call t "DELWORD('a   b  c d',3)"
call t "DELWORD('  a b c',3,1)"
call t "WORD('a',0)"
call t "SUBWORD('a',1,-1)"
call t "SPACE('a',1,'--')"
call t "FIND('a')"
call t "DELWORD('a','x')"
call t "WORDPOS('a','b',0)"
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
