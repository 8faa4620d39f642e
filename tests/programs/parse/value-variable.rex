/* PARSE VALUE of a single variable, run often enough that later runs read the variable's slot. */
line = 'one two three'
do i = 1 to 3
  parse value line with first rest
  say i first '|' rest
  line = 'run' i 'of three'
end
/* The template may assign its own source variable while taking it apart. */
text = 'a b c'
do 2
  parse value text with text more
  say text '|' more
end
/* A variable dropped between runs counts as its own name; a stem's tail is not a simple name. */
gone = 'set once'
do i = 1 to 2
  parse value gone with g1 g2
  say i g1 '|' g2
  drop gone
end
s.1 = 'in a stem'
do 2
  parse value s.1 with t1 t2
  say t1 '|' t2
end
/* Exposed names and a procedure's own names. */
shared = 'shared text'
do 2
  call inner
end
/* Tracing switched on after the clause has run untraced writes its lines again. */
do i = 1 to 3
  if i = 3 then trace r
  parse value line with w1 .
end
trace off
say w1
/* NOVALUE raised only on the run that finds the variable unset. */
signal on novalue
late = 'here now'
do i = 1 to 3
  parse value late with l1 l2
  say i l1 '|' l2
  if i = 2 then drop late
end
exit
novalue:
  say 'novalue' condition('D') 'at line' sigl
  trace r
  traced = 'seen traced'
  do 2
    parse value traced with x1 x2
  end
  say x1 '|' x2
  exit
inner: procedure expose shared
  own = 'own text'
  parse value shared with p1 p2
  parse value own with o1 o2
  say p1 p2 '|' o1 o2
  return
