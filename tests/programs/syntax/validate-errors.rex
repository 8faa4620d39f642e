/* Validation lists every clause with a structural error, then ends with 1. */
say 'this line must not run'
else say 'stray'
end
do j = 1 to 2
  say j
end j
do
