/* A TRACE setting that is a bad hexadecimal string is a syntax error of its clause: reported
   with the clause before anything runs */
say 'not reached'
trace 'g'x
