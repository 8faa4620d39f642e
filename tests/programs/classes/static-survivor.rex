/* An instance that its class keeps in a STATIC variable outlives the program: after its last line
   the class is finalized, then the instance ends with its TERMINATE */
k = ^^Keeper('kept')
drop k
say 'dropped' k
