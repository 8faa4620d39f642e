/* Ends without a result */
say 'no result'
