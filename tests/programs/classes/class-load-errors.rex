/* Classes that cannot be loaded: no class file, a base without one, EXTENDS in a cycle through
   other files or of the class itself. Each is error 51, and a later request tries again */
here = qualify('class-load-errors.rex')
here = left(here, lastpos('/', here))
call create 'NoSuchClass(1)'
call create 'LostBase'
call create 'CycleA'
call create 'SelfBase'
call create 'CycleB'
exit

create: procedure expose here
  signal on syntax name failed
  interpret 'x = ^^'arg(1)
  say 'not reached'
  return
failed:
  say rc changestr(condition('D'), here, '')
  return
