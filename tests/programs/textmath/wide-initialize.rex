/* A wide vector has no INITIALIZE of its own: creation ignores its arguments, a call is error 54 */
w = ^^WideCharacterVector('a', 'b')
say w~size
w~initialize('c')
say 'not reached'
