/* DIGITS takes no argument */
say 'before'
say digits(1)
