/* REMOVEMULTIPLE, TOSTEM and TOSYSTEMQUEUE of the vector and list families */
say (^^vector('a', 'b', 'c', 'd'))~removemultiple(2, 2)~tostring
v = ^^vector(1, 2, 3, 4, 5)
say v~removemultiple(5, 1)~tostring
call try 'say v~removemultiple(4, 2)~tostring'
call try 'say v~removemultiple(5, 1)~tostring'
call try 'say v~removemultiple(0, 1)'
say v~removemultiple(1, 4)~size
l = ^^list('a', 'b', 'c')
call try 'say l~removemultiple(3, 2)'
say l~removemultiple(3, 1)~tostring
/* TOSTEM: the count in STEM.0; a vector fills a sub-stem too */
w = ^^vector('x', 'y', 'z')
say w~tostem('st') st.0 st.1 st.2 st.3
say w~tostem('a.b.') a.b.0 a.b.3
say (^^vector())~tostem('e.') e.0 symbol('e.1')
say (^^list('p', 'q'))~tostem('m.n') m.n0 m.n1 m.n2
call try "say l~tostem('m.n.')"
call try "say w~tostem('1st')"
/* TOSTEM assigns in the calling routine's variables */
call fill
say r.0 r.1
/* TOSYSTEMQUEUE: the elements come out of the queue in order */
say (^^stack('first', 'second'))~tosystemqueue queued()
pull one; pull two; say one two
say (^^queue('q1', ^^vector(1, 2)))~tosystemqueue
parse pull one; parse pull two; say one two
call try 'say w~tosystemqueue(1)'
exit
fill: procedure expose r.
  n = (^^list('mine'))~tostem('r')
  return
try:
  signal on syntax name failed
  interpret arg(1)
  return
failed:
  say arg(1) '->' rc condition('D')
  return
