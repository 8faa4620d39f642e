/* An error inside an INTERPRET text is taken by a CATCH of the interpreting routine's block. */
do
  interpret 'say "in text"; x = 1 + "a"'
  say 'not reached'
catch syntax
  say 'caught outside the text'
end
