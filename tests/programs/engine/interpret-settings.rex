/* Interpreted text shares the variables and leaves its settings and traps behind. */
interpret 'a = 1; numeric digits 20; signal on novalue name nv'
say 'a' a 'digits' digits()
say undefined_name
exit
nv:
say 'trap set by the interpreted text, line' sigl
