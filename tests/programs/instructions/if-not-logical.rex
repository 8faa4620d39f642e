/* a blank around the 1 makes it no logical value */
say 'before'
if ' 1' then say 'never'
say 'never reached'
