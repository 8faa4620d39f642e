/* v = f(...) with a quick built-in may write the result over v's own text: every other holder
   of that text, the arguments, an unset v and a failing call must see what they always saw. */
t = 'one two three'
u = t
u = substr(t, 5, 3)
say t '|' u
w = 'alpha beta gamma'
w = word(w, 2)
say w
w = left(w, 2) || right(w, 2)
say w
x = copies('ab', 3)
y = x
x = copies('c', 2)
say x y
m = x2c('0102')
m = left('printable', 5)
say m length(m) c2x(m)
n = 'plain'
n = substr(x2c('000102'), 2)
say c2x(n) length(n)
say symbol('fresh')
fresh = strip('  set  ')
say fresh'.'
k = 'keep'
signal on syntax
k = word('a b', 'x')
say 'not reached'
syntax:
say 'error' rc 'k is' k
trace r
v = 'old'
v = substr('abcdef', 2, 3)
trace o
say v
s. = 'stem'
s.1 = 'one'
q = length(s.1) + 0
q = length(s.1)
say q
