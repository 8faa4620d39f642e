/* A program that a method calls: its variables are its own, and SELF is a text */
count = 'helper'
return count symbol('COUNT') self~length()
