/* SPLIT: a new VECTOR of the pieces of a text */
say (split('a;b;', ';'))~size
s = split('x,"y,z"', ','); say s~size s[1] s[2]
say split(';a', ';')~join('|') '/' split('', ';')~size '/' split('a::b', '::')~join('|') split('a:b', '::')~size
say split('a  b' || '09'x || 'c', ' ')~join('|') split(' a', ' ')~join('|')
say split('one' || '0d0a'x || 'two' || '0d0a'x, '0a'x)~join('|')
say split('a,"b""c",', ',')~join('|')
/* The text is read up to its first NUL byte */
say split('a;b' || '00'x || ';c', ';')~join('|')
v = split('p q', ' ')
say v~isinstanceofclass('VECTOR') v~add('r')~tostring
/* The delimiter must hold a character */
signal on syntax
say split('a', '')
exit
syntax:
say rc condition('D')
