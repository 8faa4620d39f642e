/* EXIT in a CALL ON handler raised inside an expression */
call on notready name h
x = 'a' linein('no such file') 'b'
say 'not reached'
exit 1
h: exit 'handled'
