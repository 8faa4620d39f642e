/* Compound names used again and again by the same clauses, while what they depend on changes. */
a. = 'default'
do n = 1 to 4
  select
    when n = 2 then drop i
    when n = 3 then i = 'low'
    otherwise i = n
  end
  a.i = 'set' n
  say n a.i a.1 a.I a.low
end

/* The stem dropped and made again under the same clauses. */
do n = 1 to 3
  if n = 2 then drop b.
  say 'b' n b.n
  b.n = n * 10
  b.1 = 'one'
end
say b.1 b.2 b.3

/* A dropped compound hides the default; a new default empties the stem. */
c. = 0
do n = 1 to 2
  c.n = n
end
drop c.2
do n = 1 to 3
  say 'c' n c.n
end
c. = 'again'
do n = 1 to 2
  say 'c' n c.n
end

/* Tails that read as the same number but are written differently. */
t = '01'; d.t = 'zero-one'
u = 1; d.u = 'one'
v = 5 - 4; w = '1.0'; x = 1E0; y = -1; z = ' 1'
say d.t '|' d.u '|' d.01 '|' d.1 '|' d.v '|' d.w '|' d.x '|' d.y '|' d.z
d.w = 'point'; d.y = 'minus'; d.z = 'blank'
say d.t '|' d.u '|' d.v '|' d.w '|' d.y '|' d.z '|' d.1.0
big = 123456789; d.big = 'big'; huge = 1234567890; d.huge = 'huge'
say d.123456789 d.1234567890 d.big d.huge
zero = 0; d.zero = 'zero'; zeros = '00'
say d.0 d.zeros d.00
do k = 1 to 3
  d.k = k
end
do k = 1 to 3
  say 'd' k d.k (d.k + k)
end

/* Segments holding lower case, an empty text, or a dot. */
k = 'abc'; e.k = 'lower'
say e.k '|' e.abc '|' e.ABC
abc = 'abc'; say e.abc
empty = ''; e.empty = 'empty'
say e.empty '|' e.empty.empty
e.empty.empty = 'two empties'
say e.empty.empty
p = 'x.y'; e.p = 'dotted'
q = 'x'; r = 'y'
say e.q.r '|' e.p
s1 = 1; s2 = 2; f.s1.s2 = 'one-two'; f.1.s2 = f.1.s2 '!'
say f.s1.s2 f.1.2 f.S1.S2

/* The same clauses in activations of their own, and through exposure. */
call own 3
say 'after own:' g.1 g.2 g.3
call shared 3
say 'after shared:' h.1 h.2 h.3 h.4
interpret 'h.1 = "interpreted"'
do n = 1 to 1
  say h.n
end
exit

own: procedure
  arg depth
  g.depth = 'depth' depth
  if depth > 1 then call own depth - 1
  say 'own' depth g.depth g.1
  return

shared: procedure expose h. n
  arg depth
  do n = 1 to depth
    h.n = n
  end
  h.n = 'last'
  return
