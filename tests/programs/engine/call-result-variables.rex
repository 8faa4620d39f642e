/* RESULT and SIGL as routine calls leave them, however the routine returns. */
do i = 1 to 3
  call own i
  say 'own' result 'sigl' sigl
  if i = 2 then drop result sigl
end
call nothing
say 'after a bare return:' symbol('RESULT')
result = 'kept'
say 'a procedure function leaves RESULT:' twice(4) result
say 'a shared function sets it:' shared(5) result
call exposer
say 'exposed:' result
call interpreted
say 'interpreted:' result
call nested 3
say 'nested:' result
x = inner()
say 'a function calling a routine:' x result
call trapped
say 'trapped:' result
exit

own: procedure
  return arg(1) * 10
nothing: procedure
  return
twice: procedure
  return arg(1) * 2
shared:
  return arg(1) * 3
exposer: procedure expose result
  result = 'set inside'
  return result '+ returned'
interpreted: procedure
  interpret 'return "from interpret"'
nested: procedure
  if arg(1) = 0 then return 'bottom'
  call nested arg(1) - 1
  return result '<' arg(1)
inner: procedure
  call own 7
  return result
trapped: procedure
  signal on syntax name caught
  return 1 + 'a'
caught:
  return 'caught' sigl
