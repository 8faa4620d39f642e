/* PATTERN and PATTERNMATCH */
p = ^^Pattern('x')
say p~initialize('a**')
say p~toString p~search('aaa')~offset
say p~initialize()
say p~initialize('a', 'b')
say '['p~initialize('b+')']' p~toString

m = p~search('abbc')
say m~offset m~width m~toString
later = p~search('xyz')
say m~offset m~width '['m~toString']' /* a match reports its pattern's latest search */
say p~search('aBBc', 'i')~toString p~search('aBBc', 'x')~offset
say ^^Pattern('ab')~search('abab', , 3)~offset

/* Segments: each outermost group, as a VECTOR of matches of their own */
g = ^^Pattern('(a)(b)')
s = g~search('xaby', , , 'S')~segments
say s~size s~isInstanceOfClass('Vector')
do i = 1 to s~size
  say s[i]~toString s[i]~offset s[i]~width s[i]~isInstanceOfClass('PatternMatch')
end
say g~search('xaby')~segments~size s~getAt(1)~segments~size

/* Every start is tried, the end of the text included; the whole byte string is the subject */
call show 'a[b]', 'aab'
call show 'a.*', 'a'
call show 'x*', ''
call show '.+', ''
call show '(a|ab)c', 'abc'
call show '(ab|a)c', 'abc'
call show 'b', 'a' || '00'x || 'b'
call show '^b', 'ab'
call show '[a-z]+$', 'Hello world'
say ^^Pattern('a*')~search(copies('a', 1000000))~width

/* Errors */
call try "say p~search('abc', , 0)"
call try 'say p~search()'
call try 'say p~nothing'
call try "say ^^Pattern(copies('(', 2000) || 'a' || copies(')', 2000))~search('a')~width"
exit

show:
  f = ^^Pattern(arg(1))~search(arg(2))
  say arg(1) 'in' '"'c2x(arg(2))'"x:' f~offset f~width
  return

try:
  signal on syntax name failed
  interpret arg(1)
  return
failed:
  say arg(1) '->' rc condition('D')
  return
