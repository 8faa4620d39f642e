/* Commands read the current buffer from the queue and write their lines into it */
'echo hi >!queue'
pull line
say line
'printf "a\nb\n" (stack'
parse pull first
parse pull second
say first second
queue 'pear'
queue 'apple'
queue 'fig'
'sort <!queue >!queue'
do 3
  parse pull fruit
  say fruit
end
queue 'one'
queue 'two'
say 'before'
'cat <!queue'
say 'after'
/* Only the redirected part of a command line feeds the queue */
'echo into >!queue; echo past'
parse pull line
say line
