/* TRACE N over the shared program of the trace cases */
trace n
call tracebody
say result
