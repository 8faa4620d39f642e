/* TRACE R writes the clauses and their results; no result line for a clause without one. */
trace r
x = 1 + 2
nop
say x
trace -2
y = 'quiet'
z = 'quiet too'
w = 'traced'
trace o
