/* An external routine that returns no value. */
return
