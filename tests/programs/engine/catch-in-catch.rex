/* An error inside a CATCH section is not taken by the same section again. */
do
  x = 1 + 'a'
catch syntax
  say 'caught once'
  y = 2 + 'b'
  say 'not reached'
end
say 'not reached either'
