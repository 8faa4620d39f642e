/* The methods of a chilled class file are traced by ZAV_TRACE_CLASS_<class>, whatever their names */
s = ^^Secret_ice
say s~m
