/* A string not closed on its line: the program is not run. */
say 'not run'
say "abc
