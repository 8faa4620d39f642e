/* EXIT in a CALL ON handler raised by a built-in that a CALL runs */
call on notready name h
call lineout '/no/such/folder/file', 'text'
say 'not reached'
exit 1
h: exit 'handled in a call'
