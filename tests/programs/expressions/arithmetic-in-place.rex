/* An assignment of a sum, difference, product or comparison written into the variable it
   changes must leave every other holder of the old text alone, and a failing one the variable. */
x = 41
y = x
x = x + 1
say x y
x = 1 + x
say x y
x = x * x
say x y
x = 9 / x
say x
/* Digits changed where they lie, and where the length or the sign changes. */
list = '99 10 0 5 007 -0 19 -3 999999998'
do i = 1 to words(list)
  v = word(list, i)
  c = v
  c = c + 1
  c = c + 1
  c = c - 1
  d = v
  d = d - 5
  e = v
  e = 2 * e
  say v c d e
end
p = 0.25
q = p
p = p + p
say p q
p = p - 1.5
say p q
p = p * 2
say p
z = 7
z = z > 6
say z
z = z = 1
say z
c = 17
c = c // 5
say c
c = 17
c = c % 5
say c
n = 12
n = n || 3
n = n + 1
say n
numeric digits 3
d = 998
d = d + 1
say d
d = d + 1
say d
d = 9.99
d = d + 0.01
say d
numeric digits 9
numeric fuzz 1
f = 123456789
f = f = 123456788
say f
numeric fuzz 0
s.1 = 5
t = s.1 + 1
say t
k = 2
m.k = 10
m.k = m.k + k
say m.k m.2
signal on syntax name divided
v = 5
v = v / 0
say 'not reached'
divided:
say 'syntax' rc v
signal on syntax name nonnumber
w = 5
w = w + 'a'
say 'not reached'
nonnumber:
say 'syntax' rc w
signal on novalue
u = 1
u = u + undefined
say 'not reached'
novalue:
say 'novalue' u
r = 3
trace r
r = r + 1
r = r * 0.5
trace o
say r
