/* SIGNAL ON SYNTAX takes a numbered error: SIGL is the failing line, the trap is consumed. */
signal on syntax
x = 1 + 'a'
say 'not reached'
syntax:
say 'syntax trap from line' sigl
y = 2 + 'b'
