/* A thousand nested calls, and half as many function calls (their frames are bigger), run. */
call down 1000
say 'call depth' result
say 'function depth' depth(500)
exit
down: procedure
  if arg(1) = 1 then return 1
  call down arg(1) - 1
  return result + 1
depth: procedure
  if arg(1) = 1 then return 1
  return depth(arg(1) - 1) + 1
