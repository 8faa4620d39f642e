/* TREE: nested outlines, cycles, shared nodes, long chains */
/* A string form that writes an outline itself indents it one level further */
say ^^tree(^^TreeText('nested'))~tostring || '|'
/* A node reached again while it is written (a cycle) is written as its display name */
a = ^^tree('a'); b = ^^tree('b')
a~setsuccessor(b); b~setsuccessor(a)
say a~tostring || '|'
say a~toxmlstring || '|'
c = ^^tree('c'); c~setchild(c)
say c~tostring || '|'
say c~tohtmlstring || '|'
d = ^^tree(); d~setcontent(d)
say d~tostring || '|'
/* A node shared by two others is no cycle: it is written in both places */
s = ^^tree('shared')
say ^^tree('one', s, ^^tree('two', s))~tostring || '|'
/* Long chains of successors and children are written and released */
first = ^^tree(0); last = first
do i = 1 to 2000
  next = ^^tree(i); last~setsuccessor(next); last = next
end
deep = ^^tree(0); node = deep
do i = 1 to 500
  next = ^^tree(i); node~setchild(next); node = next
end
drop next node last
say length(first~tostring) length(first~tohtmlstring) length(deep~toxmlstring)
drop first deep
say 'released'
