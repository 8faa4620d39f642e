/* TRACE R over the shared program of the trace cases */
trace r
call tracebody
say result
