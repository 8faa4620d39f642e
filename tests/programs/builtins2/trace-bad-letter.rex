/* TRACE('??R') checks the character after the first '?' */
say 'before'
say trace('??R')
