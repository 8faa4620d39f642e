/* Trace switched on and off while a loop runs untraced: by TRACE, by the TRACE function inside
   an assignment, and by a routine that traces only itself. */
x = 0
do i = 1 to 4
  x = x + i
  if i = 2 then trace r
  if i = 3 then trace n
end
say 'x' x
do i = 1 to 3
  if i = 2 then old = trace('R')
  y = i * 2
end
trace n
say 'old' old
do i = 1 to 2
  call traced i
end
say 'done'
exit

traced:
  trace i
  return arg(1) + 1
