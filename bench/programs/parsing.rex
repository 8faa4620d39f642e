/* PARSE rate: each round runs the common template forms once (words, a literal pattern,
   relative and absolute positions, a variable pattern, PARSE UPPER, PARSE VALUE and PARSE ARG
   in a called routine); the last line sums what was taken apart. */
rounds = 200000
line = 'alpha beta gamma delta epsilon'
record = 'colour=dark blue'
stamp = '20240229113045'
sep = ':'
pair = 'left:right'
total = 0
do r = 1 to rounds
  parse var line w1 w2 . rest
  parse var record key '=' val
  parse var stamp yy +4 mm +2 dd +2 hh 11 mi 13 ss
  parse var pair before (sep) after
  parse upper var w2 up1 +1 up2
  parse value r 'units' with n unit
  call halves pair, w1
  total = total + length(rest) + length(val) + dd + ss + length(after) + length(result)
end
say 'total' total 'last' w1 w2 rest key val yy mm dd hh mi ss before after up1 up2 n unit result
exit

halves:
  parse arg first ':' second, word1 .
  return first || second || word1
