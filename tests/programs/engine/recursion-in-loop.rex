/* A loop that calls a routine running the same loop continues its own passes afterwards. */
call walk 1
exit
walk: procedure
arg depth
do i = 1 to 2
  say 'depth' depth 'pass' i
  if depth > 0 then call walk depth - 1
end
return
