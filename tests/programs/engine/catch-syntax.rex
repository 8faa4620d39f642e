/* CATCH SYNTAX takes an error inside its block; nothing is reported. */
do
  say 'before'
  x = 1 + 'a'
  say 'not reached'
catch syntax
  say 'caught'
end
say 'after the block'
