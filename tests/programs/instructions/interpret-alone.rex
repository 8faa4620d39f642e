/* INTERPRET needs an expression */
say 'before'
interpret
