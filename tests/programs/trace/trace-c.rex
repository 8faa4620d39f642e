/* TRACE C over the shared program of the trace cases */
trace c
call tracebody
say result
