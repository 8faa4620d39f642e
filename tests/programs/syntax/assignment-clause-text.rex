/* An assignment is shown from its tokens as operator resolution left them: no blank after
   "=", in the trace as in the error report. */
trace r
y = max(1, 2) + 1
trace o
x = max(1,2)+'a'
