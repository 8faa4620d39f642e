/* Classes that cannot be loaded: no class file, a base without one, EXTENDS in a cycle through
   other files or of the class itself. Each is error 51, and a later request tries again */
here = qualify('class-load-errors.rex')
here = left(here, lastpos('/', here))
signal on syntax name unknown
x = ^^NoSuchClass(1)
unknown:
say rc changestr(condition('D'), here, '')
signal on syntax name lost
x = ^^LostBase
lost:
say rc changestr(condition('D'), here, '')
signal on syntax name cycle
x = ^^CycleA
cycle:
say rc changestr(condition('D'), here, '')
signal on syntax name itself
x = ^^SelfBase
itself:
say rc changestr(condition('D'), here, '')
signal on syntax name again
x = ^^CycleB
again:
say rc changestr(condition('D'), here, '')
