/* RANDOM with a range above 100000 ends the program with error 26 */
say random(3, 100004)
say 'not reached'
