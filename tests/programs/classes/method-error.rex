/* An error inside a method is reported with the method's clause and class file and ends the
   program; the instances still alive then end after it, with their TERMINATE */
obj = ^^Faulty
say obj~divide(6, 3)
say obj~divide(1, 0)
say 'not reached'
