/* SIGNAL inside an INTERPRET text makes the interpreting routine jump. */
interpret 'say "in text"; signal there; say "not in text"'
say 'skipped'
there:
say 'arrived at line' sigl
