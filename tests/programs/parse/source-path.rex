/* PARSE SOURCE of an external routine in a folder whose name holds a blank: the path keeps its
   case and its "/", and the blank becomes "^" */
call 'with blank/inner.cmd' 'Some Text'
