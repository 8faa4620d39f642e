/* Program output and command output keep their order */
say 'one'
'echo two'
say 'three'
'printf "four\n"'
say 'five'
'echo'
say 'six'
