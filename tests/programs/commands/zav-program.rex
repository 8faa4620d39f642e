/* A command whose first word names a zav program runs it in-process */
call on error name erred
'returnseven a b  c'
say 'rc' rc
'noresult'
say 'rc' rc
exit 0

erred:
  say 'error' rc
  return
