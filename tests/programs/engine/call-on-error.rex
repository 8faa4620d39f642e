/* CALL ON ERROR is handled in place: the handler runs, RESULT is kept, the run goes on. */
call on error
result = 'kept'
'exit 3'
say 'rc' rc 'result' result
call off error
'exit 4'
say 'rc' rc 'without a trap'
exit
error:
say 'handler for line' sigl 'rc' rc
return 'handler value'
