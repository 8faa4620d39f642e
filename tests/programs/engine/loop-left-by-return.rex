/* A routine that returns from inside a loop leaves nothing running: the next call, and the
   caller running the same clauses, start the loop afresh. */
do k = 2 to 1 by -1
  say 'first' first(k * 2)
end
signal on novalue
call scan 3
say 'after scan'
do r = 1 to 2
  call scan 2
end
select
  when pick(1) then say 'one'
  otherwise say 'other'
end
say 'select flags kept'
exit

first: procedure
  parse arg limit
  do j = 1 to 5
    if j > limit then return j
  end
  return 'none'

scan:
  parse arg stop
  do m = 1 to 4 by 1
    if m = stop then return
    say 'scan' m
  end
  return

pick: procedure
  parse arg v
  select
    when v = 1 then return 1
    otherwise return 0
  end
