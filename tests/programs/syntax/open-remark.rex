/* A remark opened on line 3 and never closed: the program is not run. */
say 'not run'
/* this remark
   goes on to the end of the file
