/* A label with nothing after it exists: reaching it ends the routine as running off the end. */
say 'calling'
call last
say 'not reached'
exit 3
last:
