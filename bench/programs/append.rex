/* Builds a string 2 bytes at a time; the argument is its length in bytes (1 MB if omitted).
   Appending to an unshared value grows it in place, so the time grows linearly. */
parse arg size .
if size = '' then size = 1048576
s = ''
do i = 1 to size % 2
  s = s || 'ab'
end
say length(s) substr(s, size - 1)
