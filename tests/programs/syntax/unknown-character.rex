/* A character that starts no token: the program is not run. */
say 'not run'
say 1 ` 2
