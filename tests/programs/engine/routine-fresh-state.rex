/* Each call of a routine starts with nothing of an earlier call: variables, stems, traps,
   NUMERIC and TRACE settings, exposure, and the state left by a SIGNAL out of it. */
x = 'outer'
do i = 1 to 3
  call marks i
  say 'call' i':' result
end
say 'digits here' digits() 'x' x
say 'twice:' twice(2) twice(3)
call exposer
call plain
say 'x after exposer' x
do i = 1 to 2
  call signals i
  say 'signals' i 'gave' result
end
call nested 3
say 'nested' result
exit

marks: procedure
  parse arg n
  seen = symbol('LOCAL') symbol('S.1') symbol('S.9') digits() trace() condition('S')
  if n = 1 then do
    local = 'set'
    s. = 'default'
    s.1 = 'one'
    numeric digits 20
    trace off
    signal on novalue name gone
  end
  return seen
gone:
  return 'novalue'

twice: procedure
  arg v
  w.v = v * 2
  return w.v symbol('W.2')

exposer: procedure expose x
  x = 'changed'
  return

plain: procedure
  say 'plain sees x as' symbol('X')
  return

signals: procedure
  parse arg k
  if k = 1 then do
    signal on syntax name caught
    say 1 + 'a'
  end
  return 'state' condition('S') symbol('K') k
caught:
  return 'caught' k

nested: procedure
  parse arg depth
  if depth = 0 then return 'bottom'
  call nested depth - 1
  return depth'<'result
