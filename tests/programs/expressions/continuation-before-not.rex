/* A continuation keeps the blank before a lone \ at the start of the next line, as a blank
   in one line does: a blank concatenation of a negation, not a misplaced operator. */
flag = 0
say 'a',
\flag
say 'b',
  \flag
say 'c' \flag
x = 'd',
\flag 'e'
say x
say 1,
\= 2
