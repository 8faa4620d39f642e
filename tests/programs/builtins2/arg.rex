/* ARG with omitted arguments and its options */
call f 'a', , 'c'
say result
say g('a', , 'c') g() g(, 'x')
exit 0
f:
  say arg() '['arg(2)']' arg(2, 'E') arg(2, 'O') arg(3, 'e') arg(4, 'O') '['arg(4)']' arg(1) arg(1, 'exists')
  return 'done'
g:
  return arg()
