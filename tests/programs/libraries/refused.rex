/* An Initialize export that answers a text refuses the creation with it as the note */
'cp "$ZAV_TEST_LIBRARY_FILE" ./libzavtest.so'
say ^^ExternalClass('./libzavtest.so', 'refuse')
call on objection
x = ^^ExternalClass('./libzavtest.so')
say '[' || x~perform('no_such_export')']'
exit
objection:
  say 'OBJECTION' condition('D')
  return
