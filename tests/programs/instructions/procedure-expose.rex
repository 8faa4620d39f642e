/* PROCEDURE hides the caller's variables, EXPOSE shares the ones named, EXPOSEALL every one;
   a label without PROCEDURE shares them all */
a = 1; b = 2
call hidden
call exposed
say 'b is now' b
call shared
say 'c is now' c
call everything
say 'd is now' d
exit

hidden: procedure
  say 'hidden sees' a b
  return

exposed: procedure expose b
  say 'exposed sees' a b
  b = 20
  return

shared:
  c = a + b
  return

everything: procedure exposeall
  d = a + 100
  return
