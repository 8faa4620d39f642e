/* The library calls back methods of the instance that loaded it: a user class built on
   EXTERNALCLASS. An error in such a method is raised once the library has returned. */
'cp "$ZAV_TEST_LIBRARY_FILE" ./libzavtest.so'
x = ^^Bridged('./libzavtest.so')
say x~perform('callback', 'getat', 3)
say x~perform('callback', 'GetAt', 'x')
say x~perform('callbackfromthread', 'getat', 1)
say x~perform('callback', 'divide', 6, 3)
drop x
signal on syntax
y = ^^Bridged('./libzavtest.so')
say y~perform('callback', 'divide', 1, 0)
say 'not reached'
exit
syntax:
  say 'SYNTAX' rc 'at line' sigl
  drop y
  exit
