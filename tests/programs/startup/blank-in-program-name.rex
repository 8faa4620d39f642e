/* A program whose file name holds a blank runs when the shell passes its name as one word;
   the words after it are its argument string, joined by one blank. */
parse source . . path .
say 'running' substr(path, lastpos('/', path) + 1)
say 'argument [' || arg(1) || ']'
