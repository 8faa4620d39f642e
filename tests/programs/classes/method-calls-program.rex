/* A program file that a method calls runs as plain procedure code: a name that the class declares
   LOCAL is the program's own variable there, and SELF is a text */
c = ^^Counter
say c~bump
say c~bump
