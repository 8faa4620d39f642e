/* An untrapped error writes the report and its number is the exit code. */
say 'before'
x = 'abc' + 1
say 'not reached'
