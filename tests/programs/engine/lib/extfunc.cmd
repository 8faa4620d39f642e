/* An external function: its RETURN value is the function's value. */
parse arg x
return x * 2
