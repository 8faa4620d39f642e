/* A variable read or written by the same clause again and again must always see the variable
   as it is now: after a DROP, after its pool grew, at another depth of recursion, through
   EXPOSE and through INTERPRET. */
do i = 1 to 3
  x = i * 10
  say 'x' x
  drop x
  say 'dropped' x
end
/* the pool grows while x keeps its place */
x = 1
do i = 1 to 40
  interpret 'v'i '= i'
  x = x + 1
end
say 'grown' x v40
/* the same clauses at several depths */
say 'depth' depth(4)
/* an exposed variable, then a private one of the same name */
n = 5
call bumpexposed
call bumpexposed
say 'exposed' n
call private
say 'after private' n
/* INTERPRET shares the caller's variables */
k = 1
do 3
  interpret 'k = k * 2'
  k = k + 1
end
say 'interpreted' k
call shared
say 'shared' s
exit

depth: procedure
  parse arg level
  here = level
  if level > 1 then below = depth(level - 1)
  else below = ''
  return here || below

bumpexposed: procedure expose n
  n = n + 1
  return

private: procedure
  n = 100
  n = n + 1
  say 'private' n
  return

shared:
  s = 1
  do 3
    s = s + s
  end
  return
