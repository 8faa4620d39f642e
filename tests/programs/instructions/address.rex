/* ADDRESS sets the environment (kept upper-cased) and remembers the one before; a plain
   ADDRESS, or ADDRESS VALUE of an empty text, swaps the two */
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
