/* "a op f(...)": the operand is taken before the call runs, the call's own groups nest, and
   trace and an EXIT inside the function behave as in any other expression. */
s = 'abcdef'
n = 10
n = n + length(s)
say n
n = n + bump()
say n
say 'x' || left(s, max(1, length(substr(s, 2))))
t = s reverse(s)
say t
m.1 = 5
k = 1
say m.k * length(s)
say 3 + words(s s)
trace i
q = n - length(s)
trace o
say q
say 'done' done()
say 'not reached'
exit
bump:
  n = 100
  return 1
done:
  exit 'ended'
