/* A negative TRACE number silences the next clauses that run: END, ELSE and a plain block's DO
   passed in between are not counted. A routine counts its own clauses down. */
trace r
trace -2
if 1 = 0 then nop
else do
  a = 1
end
b = 2
trace -1
call quiet
c = 3
exit
quiet:
  d = 4
  return
