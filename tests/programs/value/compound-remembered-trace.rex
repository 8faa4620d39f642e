/* Compound clauses that ran quietly before are traced, and raise NOVALUE, as any other. */
signal on novalue
do n = 1 to 3
  a.n = n
  if n = 3 then trace i
  s = a.n + 1
  m.n.n = s
  say m.n.n
end
trace o
do n = 1 to 4
  say a.n
end
exit
novalue:
  say 'novalue:' condition('d') 'at line' sigl
  exit
