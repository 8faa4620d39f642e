/* greet.rex: arguments, PARSE and decimal arithmetic */
parse arg name
if name = '' then name = 'world'
say 'Hello,' name'!'
numeric digits 40
say '2**100 =' 2**100
exit 0
