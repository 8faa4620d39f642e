/* A name that is no symbol is error 40 */
say 'before'
say value('1abc')
say 'not reached'
