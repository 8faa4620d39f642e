/* TRACE F over the shared program of the trace cases */
trace f
call tracebody
say result
