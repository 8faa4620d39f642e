/* MAP: unique keys in the map's order, one value each */
m = ^^map; r = m~add(1, 'x'); r = m~add('1.0', 'y')
say m~size m~tostring m~getat('1.00') m~contains(1.0) m~contains(2)
k = ^^map; r = k~comparator('mixed'); r = k~add('Key', 1); r = k~add('KEY', 2)
say k~size k~tostring k~getat('key')
/* SETAT answers the value it replaced; REMOVEAT the value it removed; absent keys answer nothing */
s = ^^map
say '['s~setat('a', 1)']' '['s~setat('a', 2)']' '['s~getat('b')']' '['s~removeat('b')']' s~size
say '['s~removeat('a')']' s~size s~isempty s~isnonempty '['s~tostring']'
/* The order of another container does not change the map's */
t = ^^map; r = t~add('b', 1)
o = ^^orderedvector; r = o~comparator('reverse'); r = o~add(1, 3, 2)
r = t~add('a', 2); r = t~add('c', 3)
say t~tostring o~tostring t~getat('a')
/* GETINDICES: a new SET ordered MIXED, so case twins of the keys are one index */
g = ^^map; r = g~add('b', 1); r = g~add('A', 2); r = g~add('a', 3)
i = g~getindices
say g~size g~tostring '|' i~size i~tostring i~isinstanceofclass('SET') g~getindices~contains('a')
/* ADDMAP stores each entry as ADD does; COPYMAP clears first */
a = ^^map; r = a~add('x', 1); r = a~add('y', 2)
b = ^^map; r = b~add('Y', 20); r = b~add('z', 30)
say a~addmap(b)~tostring
say a~copymap(b)~tostring b~tostring
/* A map added or copied onto itself keeps what it holds */
say a~addmap(a)~tostring '|' a~copymap(a)~tostring a~size
/* Instances as values render by their string form; keys by their own text */
v = ^^vector(1, 2)
n = ^^map; r = n~add('v', v); r = n~add('w', 'p,q')
say n~tostring '|' n~join(' ; ') '|' n~getat('v')~size
/* TOSTEM and TOSYSTEMQUEUE write the entry texts */
say n~tostem('st') st.0 st.1 st.2
say n~tosystemqueue queued()
do queued(); parse pull line; say 'queued' line; end
say ^^map~tostring '|' ^^map~size
/* Errors */
call try 'say a~addmap(^^vector)'
call try "say a~copymap('plain')"
call try "say a~comparator('sideways')"
call try 'say a~getat()'
call try 'say a~size(1)'
call try 'say a~getindices(1)'
/* With an OBJECTION trap, another class is OBJECTION 40 before anything changes */
signal on objection name objected
r = a~copymap(^^list)
objected:
say condition('C') condition('D')
say 'unchanged' a~tostring
exit
try:
  signal on syntax name failed
  interpret arg(1)
  return
failed:
  say arg(1) '->' rc condition('D')
  return
