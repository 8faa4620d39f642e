/* A FINALIZE that runs while a method of another class runs is for its class alone: its LOCAL
   names are its own variables, not the running instance's, and SELF is a text there */
o = ^^Outer
say o~run
