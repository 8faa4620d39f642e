/* TRACE I over the shared program of the trace cases */
trace i
call tracebody
say result
