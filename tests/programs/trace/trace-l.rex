/* TRACE L over the shared program of the trace cases */
trace l
call tracebody
say result
