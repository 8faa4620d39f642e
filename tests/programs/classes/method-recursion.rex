/* Each run of a method has loops and SELECTs of its own: a method that calls itself from inside
   them goes on with its own passes afterwards, and a later call starts them afresh */
w = ^^Walker
say w~walk(2)
say w~walk(0)
