/* SIGNAL to a label that does not exist ends the run with error 16. */
say 'before'
signal nowhere
say 'not reached'
