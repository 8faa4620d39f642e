/* TREE: parts, the outline and the markup */
l = ^^tree('a'); say l~hascontent l~haschild l~hassuccessor l~getchild
say l~tostring || '|'
say ^^tree()~tostring || '|'
say l~setcontent('b') l~setcontent() l~getcontent
say l~setcontent('a') l~setchild() l~getsuccessor
say l~toxmlstring || '|'
/* A child b with the successor c: the outline's five lines, the empty one included */
b = ^^tree('b'); c = ^^tree('c')
say b~setsuccessor(c) b~hassuccessor l~setchild(b) l~haschild
say l~tostring || '|'
say l~tohtmlstring || '|'
/* Given tags lose their blanks and close with their first word; a successor keeps the caller's
   tags, a child takes the defaults */
say b~tohtmlstring(' UL class=t ', 'DIV', 'SPAN') || '|'
say l~toxmlstring('t', 'n', 'k') || '|'
/* Plain texts as child and successor are written as text */
p = ^^tree('p', 'x', 'y')
say p~tostring || '|'
say p~tohtmlstring || '|'
/* A content naming a TREE is written by that node, in the default names */
q = ^^tree(^^tree('inner'))
say q~tohtmlstring('OL') || '|'
say q~tostring || '|'
