/* A command that zav would answer itself goes to the shell when its text holds shell syntax,
   so that it does what it says; cd and set change zav's own state and stay inside zav. */
'echo hi > out.txt'
say 'redirected:' linein('out.txt')
'echo one; echo two'
'echo "quoted   text" | tr a-z A-Z'
'echo $((6 * 7))'
'echo plain   text'
'set ZAV_SHELL_TEST=a;b'
say 'set:' value('ZAV_SHELL_TEST', , 'SYSTEM')
'cd nowhere > /dev/null'
say 'cd:' rc
call value 'ZAVCOMMANDWAIT', 'Y', 'SYSTEM'
'printf "%s\n" waited | tr a-z A-Z'
