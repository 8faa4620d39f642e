/* SIGNAL to a final label ends the program, RESULT dropped. */
say 'jumping'
signal done
say 'not reached'
done:
