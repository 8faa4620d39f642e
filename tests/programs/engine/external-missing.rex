/* A routine that is neither a built-in, a label nor a file fails with error 43. */
call nosuchroutine 1
