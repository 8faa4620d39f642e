/* TRACE refuses a letter it does not know */
say 'before'
trace q
say 'never reached'
