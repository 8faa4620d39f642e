/* a bad NUMERIC value stops the program */
say digits()
numeric form value 'x'
say 'never reached'
