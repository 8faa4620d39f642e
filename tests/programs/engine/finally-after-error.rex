/* A block with a FINALLY section and no matching CATCH runs the section after an error. */
do
  say 'before'
  x = 1 + 'a'
  say 'not reached'
finally
  say 'finally ran'
end
say 'after the block'
