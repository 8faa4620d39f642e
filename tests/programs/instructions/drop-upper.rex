/* DROP unsets a variable; UPPER folds the values of its variables */
a = 'value'
drop a
say a
x = 'ab'
upper x y
say x y
list = 'p q'
p = 1; q = 2
drop (list)
say p q list
