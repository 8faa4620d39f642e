/* SIGNAL ON NOVALUE jumps to its label; SIGNAL OFF turns it off again. */
signal on novalue name nv
say missing_one
say 'not reached'
nv:
say 'jumped from line' sigl
signal off novalue
say missing_two
