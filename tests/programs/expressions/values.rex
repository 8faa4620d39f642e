/* Expression values: operators, constants, functions, method targets on plain values, indexes */
x = 5
say 'a' 'b' || 'c' 'a''b'
say 1 + 2 * 3 '|' (1 + 2) * 3 '|' 2 ** 3 ** 2 '|' (-2 ** 2) '|' 7 % 2 '|' (-7 // 2) '|' 7 / 2
say -x x * x x'y' unset abc.def 3.50 1e3 + 0
say length('hello') 'hello'~length() 'abc'~reverse() 'abc'~left(2)~reverse()
say c2x(x2c('09')) datatype(x2c('0D0A'))
a = 'plain'
a.1 = 'one'
i = 1
say a[1] a[i] a[2] b[1]
say f(,2) f(1,,) f(1,) f() f(1, 2, 3)
say fact(6) + fact(3)
call g 1,,3
call g
call g ,2
say 'before' h() 'after'
say 'not reached'
exit

f: return arg() || ':' || arg(1, 'E') || arg(2, 'E') || arg(3, 'E')

fact: procedure
  if arg(1) <= 1 then return 1
  return arg(1) * fact(arg(1) - 1)

g: say 'g got' arg() 'arguments:' arg(1, 'E') arg(2, 'E') arg(3, 'E')
  return

h: exit 7
