/* CONTEXTVECTOR and STACKTRACE: the creation arguments, then one element per activation */
cv = ^^ContextVector('x', 'y'); say cv~size cv[1] cv[2]
say '['cv[3]']'
call sub 'a,b', 'c"d'
t = (^^Tracer)~trace
say t~size
do i = 1 to t~size; say i '['t[i]']'; end
s = ^^StackTrace('z'); say s~isinstanceofclass('STACKTRACE') s[1] s~size
/* PRINT writes to the terminal, else the error stream; nothing reaches the standard output */
p = ^^contextvector('p')
say '['p~print']'
/* Only INITIALIZE, GETAT, SIZE and PRINT reach the class */
signal on syntax
say cv~tostring
exit
sub:
  c = ^^contextvector
  say c~size '|' c[1] '|' c[2]
  return
syntax:
  say rc condition('D')
