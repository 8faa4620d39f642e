/* A quoted routine name runs a program file or a built-in, never a label. */
call 'length' 'abcde'
say 'built-in' result
call 'extsub' 'via file'
say 'file' result
call 'sub'
say 'not reached'
exit
sub:
say 'label must not run'
return
