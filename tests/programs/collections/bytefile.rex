/* BYTEFILE has a class id but no class object */
say 'before'
b = ^^bytefile
say 'not reached'
