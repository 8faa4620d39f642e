/* the texts that come with the errors of ADDRESS and NUMERIC, and the trap jump that takes
   them */
signal on syntax name unsupported
address bash
unsupported:
say sigl condition('D')
signal on syntax name fuzz
numeric fuzz 9
fuzz:
say sigl condition('D')
signal on syntax name logical
if 2 then nop
logical:
say sigl condition('D')
