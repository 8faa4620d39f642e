/* An external routine called as a function that returns nothing fails with error 45. */
x = noreturn()
say 'not reached'
