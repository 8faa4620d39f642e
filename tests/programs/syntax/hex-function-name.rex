/* A malformed hexadecimal string used as a function name is a bad token, with its location. */
say 'not run'
x = 'zz'x(1)
