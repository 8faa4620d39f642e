/* A SYNTAX condition taken by a trap leaves its error number in RC and its line in SIGL, also
   when what is missing is the target of a SIGNAL instruction. */
signal on syntax
x = 1 + 'a'
exit 1
syntax:
say 'RC' rc 'at line' sigl':' errortext(rc)
say condition('C') condition('I')
signal on syntax name missingLabel
signal nowhere
exit 1
missingLabel:
say 'RC' rc 'at line' sigl':' errortext(rc)
say condition('C') condition('I') '-' condition('D')
