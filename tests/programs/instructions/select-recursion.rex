/* each activation keeps its own SELECT state: a recursive call that takes a WHEN of the same
   SELECT leaves its caller's SELECT with no WHEN taken */
call classify 2
call classify 0
exit

classify: procedure
  arg n
  select
    when n = 0 then say 'zero'
    when inner(n) = 'never' then say 'never'
    otherwise say 'otherwise for' n
  end
  return

inner: procedure
  arg n
  call classify n - 2
  return n
