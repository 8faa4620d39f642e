/* An interpreted text that does not parse fails with error 35 after its syntax report. */
interpret 'say "never"; x = (1'
