/* Redirected standard input: CR LF and LF lines, a last line without a line end */
call on notready name report
say 'lines' lines() 'chars' chars() lines('')
say '['linein()']'
say 'chars left' chars('')
parse pull second
say '['second']' lines()
say '['linein('', 3)']' '['linein()']'
say 'from the start' '['linein(, 1)']'
say 'chars' c2x(charin(, 1, 6)) c2x(charin())
do while lines() > 0
  say '<'linein()'>'
end
say 'end' '['linein()']'
pull nothing
say 'pull at end' '['nothing']'
say 'state' stream('')
call Try "lineout(, 'x', 1)"
call Try "linein('five.txt', , 2)"
exit 0
Try:
  signal on syntax name caught
  interpret 'r =' arg(1)
  say arg(1) '->' '['r']'
  return
caught:
  say arg(1) '-> error' condition('D')
  return
report:
  say '  NOTREADY' condition('D')
  return
