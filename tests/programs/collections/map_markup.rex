/* MAP's definition list, table and XML: keys by their own text, values through their own
   renderings, nothing escaped */
m = ^^map
r = m~add('b', 'x<&'); r = m~add('a', 1); r = m~add('c', '')
say m~tohtmlstring
say m~tohtmltablestring
say m~tohtmltablestring('  class="t"  ', ' Name ', 'Setting')
say m~tohtmltablestring('')
say m~toxmlstring
say m~toxmlstring(' zav:doc lang="en" ', 'k', '09'x'v')
/* An empty map */
e = ^^map
say e~tohtmlstring
say e~toxmlstring
say e~tohtmltablestring
/* A nested map renders as its whole definition list; a collection in its own tags */
n = ^^map; r = n~add('inner', m); r = n~add('list', ^^vector(1, 2))
say n~tohtmlstring
say n~toxmlstring
say n~tohtmltablestring
/* A key naming an instance is written by its own text, a value by the instance's rendering */
k = ^^map; v = ^^vector('v'); r = k~add(v, 'kept'); r = k~add('z', v)
say k~tohtmlstring
/* Lines end with a line feed alone */
say c2x((^^map)~add('a', 'b')~toxmlstring)
/* Errors */
call try "say m~tohtmlstring('x')"
call try "say m~toxmlstring(' ')"
call try "say m~toxmlstring('a', 'b', 'c', 'd')"
call try "say m~tohtmltablestring('a', '')"
call try "say m~tohtmltablestring(, , ' ')"
call try "say m~tohtmltablestring(1, 2, 3, 4)"
exit
try:
  signal on syntax name failed
  interpret arg(1)
  return
failed:
  say arg(1) '->' rc condition('D')
  return
