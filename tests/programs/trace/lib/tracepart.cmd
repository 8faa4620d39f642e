/* An external routine of the trace cases */
parse arg value
return value + 1
