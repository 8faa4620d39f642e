/* A file that cannot be written back (the file size limit is below its size), and another that
   can; the failed close is reported and leaves the stream open for the end of the run */
call lineout 'big.txt', copies('x', 2000000)
call on notready name report
say 'close' lineout('big.txt')
say 'state' stream('big.txt')
call lineout 'saved.txt', 'saved'
exit 0
report:
  say '  NOTREADY' condition('D')
  return
