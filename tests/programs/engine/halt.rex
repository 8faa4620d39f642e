/* SIGINT raises HALT after the clause that was running; SIGNAL ON HALT takes it. */
signal on halt name stopped
'kill -INT $PPID'
say 'not reached'
stopped:
say 'halted at line' sigl
'kill -INT $PPID'
say 'not reached either'
