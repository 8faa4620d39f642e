/* A label inside an interpreted text is refused. */
interpret 'here: say 1'
say 'not reached'
