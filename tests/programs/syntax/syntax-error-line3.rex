/* A syntax error in the third clause: reported, and nothing runs. */
say 'not run'
x = (1 + 2
say 'not run either'
