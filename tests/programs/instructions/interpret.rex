/* INTERPRET runs a text as clauses in the caller's context */
x = 4
interpret 'say x * 2'
interpret 'y = x + 1'
say y
interpret ''
code = 'z = 7;' 'say "z is" z'
interpret code
interpret 'signal there'
say 'skipped by the signal'
there:
say 'after the jump'
