/* Controlled loops: the passes, and the control variable's value once the loop has ended */
do i = 1 to 3
  say 'up' i
end
say 'after up:' i
do i = 3 to 1 by -1
  say 'down' i
end
say 'after down:' i
do i = 1 to 10 for 2
  say 'for' i
end
say 'after for:' i
do i = 7 for 0
  say 'never'
end
say 'after for 0:' i
do i = 5 to 1
  say 'never'
end
say 'after an empty range:' i
do i = 1 to 10
  say 'body' i
  i = i * 2
end
say 'after a changing body:' i
do i = ' 2 ' to 4.0
  say 'normalised' i
end
do i = 1 by 2
  if i > 5 then leave
  say 'by' i
end
say 'after leave:' i
