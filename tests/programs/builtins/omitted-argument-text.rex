/* A variable that holds the omitted-argument text passes an omitted argument, to the commonest
   built-ins as to every other: a required argument is then missing (error 40), an optional
   one takes its default. */
n = '->nil<-'
signal on syntax name t1; say length(n)
t1: say 'LENGTH' rc; signal on syntax name t2; say words(n)
t2: say 'WORDS' rc; signal on syntax name t3; say word(n, 1)
t3: say 'WORD' rc; signal on syntax name t4; say substr(n, 1)
t4: say 'SUBSTR' rc; signal on syntax name t5; say left(n, 1)
t5: say 'LEFT' rc; signal on syntax name t6; say right(n, 1)
t6: say 'RIGHT' rc; signal on syntax name t7; say pos(n, 'abc')
t7: say 'POS' rc; signal on syntax name t8; say strip(n)
t8: say 'STRIP' rc; signal on syntax name t9; say copies(n, 2)
t9: say 'COPIES' rc; signal on syntax name t10; say reverse(n)
t10: say 'REVERSE' rc; signal on syntax name t11; say c2x(n)
t11: say 'C2X' rc
say substr('abc', 2, n)'|'left('abc', 2, n)'|'strip('  a  ', n)'|'pos('c', 'abc', n)
