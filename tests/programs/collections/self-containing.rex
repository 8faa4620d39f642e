/* A collection that holds itself, directly or through others, is written once; a repeat is
   written by its display name */
v = ^^vector('a')
v~add(v)
n = v~tostring
say n
say v~join(';')
say v~tohtmlstring
l = ^^list('b')
l~add(v)
v~add(l)
say l~tostring
say l~toxmlstring('r', 'i') == l~toxmlstring('r', 'i')
say v~tostem('s') s.3
/* Deep nesting without a cycle: error 11, never a crash */
d = ^^vector('x')
do 5000
  d = ^^vector(d)
end
signal on syntax name deep
say d~tostring
exit
deep:
say 'deep:' rc errortext(rc)
/* A shallower nesting renders */
d = ^^vector('x')
do 500
  d = ^^vector(d)
end
say d~tostring length(d~tohtmlstring)
