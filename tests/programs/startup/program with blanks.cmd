/* The program of blank-in-program-name, under a name with blanks. */
parse source . . path .
say 'running' substr(path, lastpos('/', path) + 1)
say 'argument [' || arg(1) || ']'
