/* An error in a TERMINATE is reported as any error of a method is and ends the program, which
   still ends in order: the classes are finalized, then the instances still alive end */
keep = ^^TermB
x = ^^TermFail
drop x
say 'not reached'
