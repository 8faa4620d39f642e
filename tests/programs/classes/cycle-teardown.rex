/* Two instances holding each other in SHARED variables outlive the program: after its last line
   they end once each, the lower number first, after FINALIZE */
a = ^^Peer('first')
b = ^^Peer('second')
a~link(b)
b~link(a)
drop a b
say 'last line'
