/* Named in capitals on the command line: found by the case-insensitive fallback. */
