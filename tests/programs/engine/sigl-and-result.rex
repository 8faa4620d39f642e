/* SIGL holds the calling line; RESULT follows RETURN with and without a value. */
call withvalue
say 'sigl' sigl 'result' result
call novalue
say 'result dropped:' symbol('RESULT')
interpret 'call withvalue'
say 'sigl from interpret' sigl
say 'function' withvalue()
x = novalue()
say 'not reached'
exit
withvalue:
return 'value'
novalue:
return
