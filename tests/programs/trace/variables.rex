/* TRACE I on variables: derived names, stem defaults, dropped and unset names, indexes, the
   display of bytes that are not printable, and the placeholder of a template */
trace i
k = 2
list. = 'none'
list.k = 'two'
say list.2 list.3 list.j
drop list.2
n = -k + 1
v = list[k] || list[7]
t = x2c('41 07')
parse value 'a b c' with first . rest
list[3] = 'three'
drop list. k
exit
