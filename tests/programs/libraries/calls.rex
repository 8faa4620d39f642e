/* SetCallback comes before Initialize; PERFORM passes the texts after the export's name, an
   omitted one as the nil value; the handle begins with "}" and ends with "{"; export names are
   exact */
'cp "$ZAV_TEST_LIBRARY_FILE" ./libzavtest.so'
x = ^^ExternalClass('./libzavtest.so', 'p1')
h = x~perform('handle')
say left(h, 1) right(h, 1) (h == x~perform('handle'))
say changestr(x~perform('calls'), h, 'HANDLE')
say x~perform('echo', 'a', 'b')
say '[' || x~perform('echo', , 'b')']'
say '[' || x~perform('nothing')']' '[' || x~perform('empty')']'
say x~perform('Echo')
