/* SAY writes lines; PUSH puts a line on top of the queue, QUEUE at its far end */
say 'hello' 'world'
say
say 1 + 2
queue 'first'
queue 'second'
push 'top'
pull a
say a
pull b
say b
parse pull c
say c
/* the queue is empty now: the next line comes from standard input */
pull d
say d
