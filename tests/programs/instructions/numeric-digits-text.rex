/* a bad NUMERIC value stops the program */
say digits()
numeric digits 'many'
say 'never reached'
