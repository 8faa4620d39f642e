/* a bad NUMERIC value stops the program */
say digits()
numeric fuzz -1
say 'never reached'
