/* TRACE R shows each clause and the result it leaves; TRACE clauses leave none */
trace r
x = 1 + 2
address cmd
numeric digits 5
numeric form engineering
call on error
signal value 'there'
there:
if x = 3 then nop
say x
trace off
say 'quiet'
