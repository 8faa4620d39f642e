/* A PREINITIALIZE that answers a note fails the loading with error 57 */
x = ^^PreNote
say 'not reached'
