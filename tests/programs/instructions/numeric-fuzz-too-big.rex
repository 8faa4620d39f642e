/* a bad NUMERIC value stops the program */
say digits()
numeric fuzz 9
say 'never reached'
