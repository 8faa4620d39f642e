/* The library calls back methods of the instance that loaded it, a user class built on
   EXTERNALCLASS, by any case of their names; from a thread of the library's own the call back
   reaches nothing. When the instance ends, the library's Terminate runs before TERMINATE. */
'cp "$ZAV_TEST_LIBRARY_FILE" ./libzavtest.so'
x = ^^Bridged('./libzavtest.so')
say x~perform('callback', 'getat', 3)
say x~perform('callback', 'GetAt', 'x')
say x~perform('callbackfromthread', 'getat', 1)
say x~perform('callback', 'divide', 6, 3)
say x~perform('callback', 'isinstanceofclass', 'externalclass')
drop x
say 'dropped'
