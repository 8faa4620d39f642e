/* DATATYPE with an option outside ABILMNSUWX */
say 'before'
say datatype('x', 'Q')
say 'not reached'
