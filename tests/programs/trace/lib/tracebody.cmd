/* The program that the trace cases run under each TRACE setting */
total = 0
do i = 1 to 2
  total = total + square(i)
end
stem.total = 'five'
parse value stem.5 'x' with word . rest
interpret 'say word total; if total > 9 then nop; else call tracepart total'
queue 'queued line'
pull line
'exit 0'
'exit 3'
'kill -9 $$'
signal finish
say 'not reached'
finish:
return total
square: procedure
  arg n
  return n * n
