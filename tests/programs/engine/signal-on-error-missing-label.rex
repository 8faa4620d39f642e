/* SIGNAL ON ERROR naming a missing label reports the ERROR condition itself, not error 16. */
signal on error name nolabel
'exit 3'
say 'not reached'
