/* PARSE EXTERNAL reads the default input like PARSE LINEIN once ZAV_PLUS is Y */
parse external a
say a
parse upper external a b
say a '|' b
