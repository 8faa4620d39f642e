/* An interpreted text whose blocks do not match lists the errors and fails with error 35. */
interpret 'say "never"; end'
say 'not reached'
