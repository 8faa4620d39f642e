/* 1.2.3 is a symbol, not a number: arithmetic on it fails when it runs. */
say 'before'
say 1.2.3 + 1
