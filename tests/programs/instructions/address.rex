/* ADDRESS sets the environment (kept upper-cased) and remembers the one before; a plain
   ADDRESS, or ADDRESS VALUE of an empty text, swaps the two; ADDRESS with a command runs it
   there and leaves the current environment as it was */
say address()
address cmd
say address()
address
say address()
address
say address()
address value ''
say address()
address value 'command'
say address()
address cmd 'echo from the command'
say rc address()
