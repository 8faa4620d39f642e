/* CHARACTERVECTOR and WIDECHARACTERVECTOR: editing in place and the conversions between them */
v = ^^CharacterVector('x')
say v~addString('b', 'a')~toString
say v~size v~toHtmlString
c = ^^CharacterVector('abc')
say '['c~setAt(2, 'QRS')']' c~toString
say '['c~setAt(5, 'T')']' c~toString
say c~insertAt(1, 'ab') c~insertAt(c~size + 1, 'yz') c~toString
say c~removeMultiple(2, 2)~toString c~removeAt(1)~toString
z = ^^CharacterVector('a'||'00'x)
say '['z~getAt(2)']' z~size

/* Bytes become units and back */
w = ^^CharacterVector('AB')~toWideCharacterVector
say w~size c2x(w~toString) w~toNarrowString w~getAt(1)
xy = ^^CharacterVector('xy')
say xy~insertWideAt(1, w) c2x(xy~toString)
say xy~insertWideAt(1, 'no instance') xy~size
say c2x(^^CharacterVector('A')~toWideNetworkCharacterVector~toString)
n = ^^CharacterVector()
say c2x(n~addWideCharacterVector(w)~addWideNetworkCharacterVector(w)~toString)

/* The wide vector's own methods */
u = ^^WideCharacterVector('creation arguments are ignored')
say u~size
say '['u~setAt(1, 'A')']' '['u~setAt(1, 'AB')']' c2x(u~toString)
say '['u~getAt(1)']' u~toNarrowString
u~addString('d', 'c')
say u~size u~toNarrowString u~removeAt(2) u~toNarrowString
say c2x(u~toWideNetworkCharacterVector~toString) u~toWideNetworkCharacterVector~isInstanceOfClass('WideCharacterVector')
say u~removeAll~size

/* A class extending the wide vector keeps its storage: other vectors read it, and its copies are
   of its own class */
h = ^^Units()~addString('hi')
g = ^^CharacterVector('>')
say h~hex g~addWideCharacterVector(h)~size h~toWideNetworkCharacterVector~hex

/* Errors: arguments, ranges, the wrong class of vector */
call try 'say c~getAt(0)'
call try 'say c~getAt(99)'
call try 'say ^^CharacterVector()~getAt(1)'
call try 'say ^^CharacterVector("abcd")~removeMultiple(3, 3)'
call try 'say c~size(1)'
call try 'say u~setAt(1, "ABC")'
call try 'say c~addWideCharacterVector(c)'
call try 'say u~insertWideAt(1, ^^Vector(1))'
call try 'say u~initialize'
call objection
say c~toString u~size
exit

objection:
  signal on objection name refused
  say c~insertWideAt(1, c)
  return
refused:
  say condition('C') condition('D')
  return

try:
  signal on syntax name failed
  interpret arg(1)
  return
failed:
  say arg(1) '->' rc condition('D')
  return
