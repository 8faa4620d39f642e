/* An error in a method the library called back ends the program as it would anywhere, once
   the library has returned; the instance then ends with the run */
'cp "$ZAV_TEST_LIBRARY_FILE" ./libzavtest.so'
y = ^^Bridged('./libzavtest.so')
say y~perform('callback', 'divide', 1, 0)
say 'not reached'
