/* Appending to a variable in place must leave every other holder of the old text alone. */
s = 'ab'
t = s
s = s || 'cd'
say t s
s = s t
say t '|' s
u = 'x'
do 3
  u = u || u
end
say u
b = '41'x
b = b || 'B'
say b length(b) datatype(b)
n = 12
n = n || 3
say n + 1
signal on novalue
v = 'v'
v = v || undefined
say 'not reached'
novalue:
say 'novalue' v
w = 'w'
trace i
w = w || '!'
trace o
say w
