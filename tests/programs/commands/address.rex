/* ADDRESS with a command runs it for that clause only; other environments are refused */
address cmd 'exit 0'
say 'cmd' rc
address COMMAND 'printf "one clause\n"'
say 'command' rc
address system
'exit 0'
say 'system' rc
address bash 'exit 0'
say 'not reached'
