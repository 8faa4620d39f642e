/* Jumps and conditions out of loops that run untraced: SIGNAL, SIGNAL ON NOVALUE, CALL ON ERROR,
   an error caught by SIGNAL ON SYNTAX, a SELECT none of whose WHENs holds, and EXIT. */
do i = 1 to 10
  if i = 3 then signal out
  n = i
end
out:
say 'out at' i 'n' n 'sigl' sigl
signal on novalue name novalue
do j = 1 to 5
  if j = 4 then z = undefined.j
  m = j
end
novalue:
say 'novalue at' j 'm' m 'sigl' sigl condition('D')
call on error name failed
errors = 0
do k = 1 to 3
  'exit' k
  done = k
end
say 'errors' errors 'done' done
signal on syntax name bad
do k = 3 to 0 by -1
  q = 6 / k
end
bad:
say 'syntax at' k 'sigl' sigl 'rc' rc
signal on syntax name noWhen
do k = 1 to 3
  select
    when k = 1 then nop
    when k = 2 then nop
  end
end
noWhen:
say 'select at' k 'sigl' sigl 'rc' rc
do k = 1 to 5
  if k = 2 then exit
end
say 'not reached'
exit

failed:
  errors = errors + 1
  say 'error' rc 'at line' sigl
  return
