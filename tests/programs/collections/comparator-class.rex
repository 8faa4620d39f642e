/* COMPARATOR has a class id but no class object */
signal on syntax
c = ^^comparator
say 'not reached'
syntax:
say rc condition('D')
