/* A library that cannot be loaded is the creation's note; a name without a folder is never
   looked for in the current folder */
'cp "$ZAV_TEST_LIBRARY_FILE" ./libzavtest.so'
say ^^ExternalClass('no_such_lib.so')
say ^^ExternalClass('libzavtest.so')
x = ^^ExternalClass('./libzavtest.so')
say x~perform('echo', 'found')
