/* A method that no class of the lineage defines is error 54, naming it and the class's file */
obj = ^^SelfC
say obj~m
say obj~nosuch(1)
