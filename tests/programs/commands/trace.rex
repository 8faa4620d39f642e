/* The command and return-code trace lines under TRACE C, E and O */
trace c
'exit 2'
'exit 0'
'kill -TERM $$'
trace e
'exit 5'
'exit 0'
'kill -TERM $$'
trace o
'exit 6'
say rc
