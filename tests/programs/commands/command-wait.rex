/* With ZAVCOMMANDWAIT=Y every command takes the in-process road, EXISTS included */
'exists command-wait.rex'
say 'exists' rc
'exists no-such-file'
say 'missing' rc
'echo in process'
'printf "%s\n" started'
say 'printf' rc
'sh -c "exit 4"'
say 'sh' rc
