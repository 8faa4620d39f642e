/* A loop started again and again from the same constants takes its numbers and first step
   again; whatever changed since (settings, the variable, a routine's own loop over it) makes
   the start and the step work them out afresh. */
do r = 1 to 6
  if r = 3 then numeric digits 5
  if r = 4 then numeric form engineering
  do j = 0 to 1 by 0.25
    if r = 2 & j = 0.5 then j = 0.6
    if r = 5 & j = 0 then j = '0.0'
    if r = 6 & j = 0 then call inner
    say r j
  end
  say 'after' j
  m.r = j
end
numeric digits
numeric form scientific
do r = 1 to 3
  do k = 98 to 103; say 'k' k; end
  do k = -0.5 to 0.5 by 0.25; say 'k' k; end
  do k = 0.75 to 1.5 by 0.25 for 3; say 'k' k; end
  do k = 9.99 to 10.02 by 0.01; say 'k' k; end
  do k = 0 to 2 by 0.5 for 4
    if r = 2 & k = 0 then numeric digits 3
    say r k
  end
  numeric digits
  do k = 0 to 1 by 0.1; m.r = k; end
  say m.r k
end
do r = 1 to 2
  do j = 0 to 0.5 by 0.25; call sub; end
end
z = 0.25
do r = 1 to 3
  do j = 0 to 1 by z; say 'v' j; end
  z = z / 5
end
signal on syntax
do r = 1 to 3
  do j = 0 to 1 by 0.25
    if r = 3 then j = 'x'
  end
end
exit
syntax: say 'syntax' rc; exit
sub: say 'sub' j; return
inner: procedure expose j
  do j = 5 to 6; end
  return
