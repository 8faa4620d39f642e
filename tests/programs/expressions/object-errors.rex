/* Object operators without classes: an unknown class, ^ outside every method, SELF as a text */
signal on syntax name unknownclass
x = ^^widget
say 'not reached'
unknownclass:
say 'class:' condition('D')
signal on syntax name nocontext
y = ^size
say 'not reached'
nocontext:
say 'context:' condition('D')
say self~length() 'self'~left(2)
z = ^^Gadget(1, 2)
say 'not reached'
