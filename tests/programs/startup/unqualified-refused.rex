nop  /* no leading comment: refused when unqualified sources are not allowed */
