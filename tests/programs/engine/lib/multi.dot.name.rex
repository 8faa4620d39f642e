/* Named after the part before the first dot. */
say 'bad' + 1
