/* VALUE on variables: the old value answered, the new one assigned, no NOVALUE */
x = 3
say value('X', 5) x
say value('x')
signal on novalue
say value('neverSet')
i = 2
say value('a.i')
call value 'a.i', 'two'
say a.2
