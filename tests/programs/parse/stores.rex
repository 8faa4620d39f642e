/* PARSE stores: variables set before are changed in place, new ones are added, and a text
   shared with another variable or with the source is never changed under it. */
a = 'one two three'
parse var a x a y
say x '|' a '|' y
b = 'left:right'
c = b
parse var b b ':' d
say b d c
s = 'word'
parse var s t
parse value 'other' with t
say s t
parse var never u
say u
sep = ':'
do round = 1 to 2
  parse value 'p:q;r' with f (sep) g
  say round f g
  sep = ';'
end
width = 2
do round = 1 to 2
  parse value 'abcdef' with h +(width) k
  say round h k
  width = 4
end
do i = 1 to 3
  call fresh i 'x'i
end
call exposing 'aa bb'
say ea eb
z.1 = 'old'
parse value 'new rest' with z.1 z.
say z.1 z.2
v = 'p q r'
call sharing v
say v w1 w2
exit

sharing:
  parse arg w1 v w2
  return

fresh: procedure
  parse arg n w
  parse upper var w up
  say n w up
  return

exposing: procedure expose ea
  parse arg ea eb
  say ea eb
  return
