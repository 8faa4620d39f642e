/* A user class extending VECTOR, directly or through another, gets a vector instance */
m = ^^MyVec(1, 2, 3)
say m~total m~size m~join('+') m~getfirst m~getlast
say m~tostring m~isinstanceofclass('vector') m~isinstanceofclass('myvec')
c = ^^MyVecChild(4, 5)
c~add(6)
say c~total c~tostring c~isinstanceofclass('MYVEC')
signal on syntax
say c~pop
syntax:
/* The text names the class file, whose folder differs from run to run */
parse value condition('D') with 'Could not find method' method 'within'
say rc strip(method)
