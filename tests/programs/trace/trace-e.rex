/* TRACE E over the shared program of the trace cases */
trace e
call tracebody
say result
