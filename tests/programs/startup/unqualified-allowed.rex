nop  /* no leading comment, but unqualified sources are allowed */
