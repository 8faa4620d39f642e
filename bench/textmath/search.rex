/* Counts the matches of a pattern in a file through PATTERN's SEARCH, the way grep -o reports
   them: each search starts where the last match ended (one further on after an empty match).
   Prints the count and the seconds the searches took. */
parse arg file pattern
text = charin(file, 1, chars(file))
p = ^^Pattern(pattern)
count = 0
start = 1
call time 'R'
do forever
  m = p~search(text, , start)
  if m~offset = 0 then leave
  count = count + 1
  start = m~offset + max(m~width, 1)
  if start > length(text) then leave
end
say count format(time('E'), , 4)
