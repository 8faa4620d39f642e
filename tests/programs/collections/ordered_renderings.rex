/* The statistics, markup, stem and queue methods of ORDEREDVECTOR and SET walk the elements in
   the container's order and name themselves by the family */
o = ^^orderedvector(10, 9, 'b', 'A')
say o~tohtmlstring
say o~toxmlstring('OL start=2', 'LI')
say c2x((^^set('a'))~toxmlstring)
s = ^^set(3, 1, 2, 1)
say s~tohtmlstring
say (^^set())~toxmlstring
r = ^^orderedvector(); r~comparator('reverse'); r~add(1, 3, 2)
say r~tohtmlstring
/* A nested collection renders in its own default tags */
say (^^set(^^orderedvector('x')))~tohtmlstring('OL')
/* Statistics over the elements in order */
n = ^^orderedvector(9, 10, 2)
say n~max n~max('S') n~min n~min('S') n~sum n~mean n~average n~variance
say n~maxlength n~minlength n~standarddeviation
w = ^^set(1, 2, 4)
say w~mean w~sum w~variance
e = ^^set()
say e~max e~maxlength '|'||e~minlength||'|' (^^orderedvector())~sum
/* TOSTEM takes a stem, in order; TOSYSTEMQUEUE queues in order */
say r~tostem('st') st.0 st.1 st.2 st.3
say s~tostem('u.') u.0 u.1 u.2 u.3
say r~tosystemqueue queued()
do queued(); pull line; say line; end
say (^^set('b', 'a'))~tosystemqueue
parse pull first; parse pull second; say first second
/* Errors name the family */
call try "say o~tohtmlstring(' ')"
call try "say s~toxmlstring('a', 'b', 'c')"
call try "say o~tostem('x.y.')"
call try "say s~tostem('x.y') x.y0 x.y1 x.y3"
call try "say s~tostem"
call try "say o~tosystemqueue(1)"
call try "say s~tosystemqueue(1)"
call try "say o~max('x')"
call try "say s~sum(1)"
call try "say (^^set('a'))~sum"
/* REMOVEMULTIPLE is not one of their methods */
call try "say o~removemultiple(1, 1)"
exit
try:
  signal on syntax name failed
  interpret arg(1)
  return
failed:
  say arg(1) '->' rc condition('D')
  return
