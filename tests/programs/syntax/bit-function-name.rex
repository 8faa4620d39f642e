/* A malformed bit string used as a function name is a bad token, with its location. */
say 'not run'
call '012'b(1)
