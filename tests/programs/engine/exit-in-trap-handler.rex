/* EXIT inside a CALL ON handler ends the program with the EXIT value. */
call on error name handler
'exit 1'
say 'not reached'
exit 1
handler:
exit 9
