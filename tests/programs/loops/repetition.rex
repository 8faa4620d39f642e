/* Repetition counts, FOREVER, WHILE and UNTIL without a control variable */
do 3
  say 'three'
end
do 0
  say 'never'
end
do ''
  say 'never'
end
do 2.0
  say 'two'
end
n = 0
do forever
  n = n + 1
  if n = 4 then leave
end
say 'forever left at' n
do until 1
  say 'until runs once'
end
do while 0
  say 'never'
end
n = 0
do while n < 3
  n = n + 1
end
say 'while ended at' n
n = 0
do 5 while n < 2
  n = n + 1
  say 'counted while' n
end
n = 0
do 5 until n = 2
  n = n + 1
  say 'counted until' n
end
