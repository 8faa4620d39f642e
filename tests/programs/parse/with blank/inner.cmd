/* run from source-path.rex: its own PARSE SOURCE */
parse source system how path star1 star2 name
say system how star1 star2 name
say 'blank at' pos(' ', path) || ', ends with' right(path, 20)
parse arg argument
say 'argument' argument
return
