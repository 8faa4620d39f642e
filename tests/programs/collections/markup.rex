/* The joins and the HTML and XML renderings of the vector and list families */
say (^^vector('a', 'b<&'))~tohtmlstring
say (^^vector('a', 'b'))~toxmlstring('  zav:doc lang="en"  ', ' entry ')
say (^^vector())~tohtmlstring
/* A tag that begins with a tab closes with an empty name */
say (^^stack('x'))~tohtmlstring('OL', '09'x'I')
/* The list family's XML lines end with CR LF, the vector family's with LF */
say c2x((^^list('a'))~toxmlstring) c2x((^^queue('a'))~toxmlstring)
say c2x((^^vector('a'))~toxmlstring) c2x((^^list('a'))~tohtmlstring)
/* A nested collection renders in its own default tags */
say (^^list(^^vector(1, 2), 'z'))~tohtmlstring('OL')
/* Joins: quoting only for the comma */
j = ^^vector('a b', 'c,d', '"', '')
say j~join(',') '|' j~join(', ') '|' j~todelimitedstring('') '|' j~tostring
say (^^vector('"'))~join(',') (^^list('x', ^^list('y', 'z')))~join(';')
/* Markup escapes nothing; data is escaped first with CHANGESTR */
t = changestr('b<&', '&', '&amp;'); t = changestr(t, '<', '&lt;')
say (^^vector(t))~tohtmlstring
/* Errors: blank tags, too many arguments, a missing delimiter */
call try "say j~tohtmlstring(' ')"
call try "say j~toxmlstring('a', 'b', 'c')"
call try 'say j~join'
call try "say (^^stack())~tohtmlstring('09'x)"
exit
try:
  signal on syntax name failed
  interpret arg(1)
  return
failed:
  say arg(1) '->' rc condition('D')
  return
