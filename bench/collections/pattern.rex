/* Counts the matches of a pattern in a file through PATTERN's SEARCH, each search starting where
   the last match ended (one further on after an empty match) */
parse arg file pattern
text = charin(file, 1, chars(file))
p = ^^Pattern(pattern)
count = 0
start = 1
do forever
  m = p~search(text, , start)
  if m~offset = 0 then leave
  count = count + 1
  start = m~offset + max(m~width, 1)
  if start > length(text) then leave
end
say count
