/* STACK's and QUEUE's own names are the vector and list bodies under other names */
s = ^^stack(1, 2, 3)
say s~top s~pop s~size
s~push(4, 5)
say s~pull s~size s~join(' ')
say s~addlast(6)~top s~getlast
q = ^^queue('b', 'c')
q~pushfirst('a')
say q~first q~last q~size
say q~pulllast q~pullfirst q~size
q~pushlast('z')
say q~tostring
