/* One loop creates instances of several built-in classes in turn and sends more method names
   than a loop usually does: each creation makes an instance of the class it names, however it is
   written, and each send reaches its own class's method. A class file that appears during the run
   then wins over the built-in class of its name. */
do round = 1 to 3
  v = ^^vector
  l = ^^List
  s = ^^stack('s'round)
  m = ^^MAP
  r = v~add('v'round)~add(round * 10)
  r = l~add('l'round)~add('l2')~add('l3')
  r = m~add('k', 'm'round)
  say v~getat(1) v~getat(2) v~size l~getfirst l~size s~top m~getat('k') m~size s~size
  say v~GetAt(2) l~GETFIRST m~Size v~isempty l~isnonempty
end
call lineout 'Vector.zav', '/* a class file named like the built-in VECTOR */'
call lineout 'Vector.zav', 'class'
call lineout 'Vector.zav', 'getat:'
call lineout 'Vector.zav', '  return ''own getat'''
call lineout 'Vector.zav'
do round = 1 to 2
  v = ^^vector
  l = ^^list
  r = l~add('l'round)
  say v~getat(1) l~getat(1) l~size
end
