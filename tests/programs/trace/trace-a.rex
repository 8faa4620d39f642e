/* TRACE A over the shared program of the trace cases */
trace a
call tracebody
say result
