/* SOURCELINE past the end ends the program with error 26 */
say sourceline(2)
say sourceline(99)
