/* TRACE I shows every intermediate result; TRACE R only function results */
a.1 = 'one'
trace i
x = 1 + 2
do
  y = -x || length('ab')
end
z = a[1]
trace r
w = reverse('ab') 'c'
trace o
say x y z w
