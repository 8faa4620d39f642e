/* Leaving a block with CATCH SYNTAX gives back the program's own SIGNAL ON SYNTAX trap. */
signal on syntax name mine
do
  x = 1 + 'a'
catch syntax
  say 'caught in block'
end
say 'after block'
y = 2 + 'b'
say 'not reached'
mine:
say 'own trap at line' sigl
