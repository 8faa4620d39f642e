/* a bad NUMERIC value stops the program */
say digits()
numeric digits 0
say 'never reached'
