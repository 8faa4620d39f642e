/* A chain of concatenations builds its text step by step: the texts it reads (variables,
   constants, function results) stay as they were, and the result is a plain text. */
a = 'ab'
b = a || 'c' || 'd'
say a b
c = a 'x' a 'y'
say a '|' c
d = copies('-', 3) || a || copies('-', 3)
say d length(d)
e = left(a, 1) 'mid' right(a, 1) || ''
say e
f = '' || a || '' || a
say f
g = x2c('07') || 'zz' || 'y'
say length(g) c2x(g)
h = 12 || 3 || 4
say h + 1 datatype(h)
k.1 = 'one'
m = k.1 || '/' || k.1 'again'
say k.1 '|' m
trace r
w = a || "-" || a
trace i
w = w "+" a || "."
t = x2c('01') || 'a' || 'b'
u = 'p' || 'q' || 'r'
v = u || x2c('02') || u
trace o
say c2x(t) u c2x(v) w
