/* A child gets no redirected standard input: the interpreter has read it */
'cat'
parse pull line
say 'pulled' line
