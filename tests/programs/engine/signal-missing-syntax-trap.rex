/* With SIGNAL ON SYNTAX, SIGNAL to a missing label goes to the SYNTAX label. */
signal on syntax name recover
signal nowhere
say 'not reached'
recover:
say 'recovered from line' sigl
