/* SYMBOL's VAR, LIT and BAD */
say symbol('a')
a = 1
say symbol('a') symbol(' a ') symbol('A')
say symbol('12') symbol('1E3') symbol('3abc') symbol('.x') symbol('a b') symbol('') symbol('*')
b.1 = 'x'
say symbol('b.1') symbol('b.2') symbol('b.')
b. = 0
say symbol('b.') symbol('b.7')
drop a
say symbol('a')
exit 0
