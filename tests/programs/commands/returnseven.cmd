/* A zav program run as a command: its result becomes the caller's RC */
parse arg words
say 'helper got [' || words || ']'
return 7
