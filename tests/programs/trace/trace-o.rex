/* TRACE O over the shared program of the trace cases */
trace o
call tracebody
say result
