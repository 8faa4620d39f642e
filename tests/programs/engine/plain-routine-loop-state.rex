/* Routines that run no loop of their own, called from running loops, SELECTs and recursions:
   the caller's loops go on where they were, and a routine that does run a loop of the shared
   code leaves the caller's loop as it found it */
do i = 1 to 3
  call plain i
  say 'after plain' i result
  call inloop i
  say 'after inloop' i
  select
    when i = 2 then call branchy i
    otherwise call fallthrough
  end
end
say twice(4) fact(5)
do j = 1 to 2
  interpret 'call q' j
  call lateloop
  say 'j' j
end
exit
plain: procedure
  parse arg n
  if n > 2 then return 'big'
  else nop
  return 'small'
branchy:
  if arg(1) = 2 then
    if 1 then say 'two'
    else return 'x'
  return
fallthrough:
  x = 1
next: say 'fell' x
  return
twice: procedure
  return arg(1) * 2
fact: procedure
  if arg(1) < 2 then return 1
  return arg(1) * fact(arg(1) - 1)
q: say 'q' arg(1) sigl
  return
lateloop:
  say 'late'
  do k = 1 to 2
    say 'k' k
  end
  return
inloop: procedure expose i
  do i2 = 1 to 2
    if i2 = 2 then leave
    say 'in' i i2
  end
  return
