/* A loop whose body calls the routine that runs the same loop: each activation keeps its own
   passes, the FOR countdown and the TO and BY limits included */
call walk 1
say 'sum' total(3)
exit

walk: procedure
  parse arg depth
  do i = 1 for 2
    say 'depth' depth 'pass' i
    if depth < 3 then call walk depth + 1
  end
  return

total: procedure
  parse arg n
  s = 0
  do k = 1 to n by 1
    if n > 1 then s = s + total(n - 1)
    s = s + k
  end
  return s
