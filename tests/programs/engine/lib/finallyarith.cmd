/* FINALLY after EXIT from a function inside arithmetic */
do
  x = 1 + exiter()
  say 'not reached'
finally
  say 'program cleanup'
end
exit 1
exiter: procedure
do
  exit 4
finally
  say 'routine cleanup'
end
