/* An objection raised by the program travels up the routines and is reported at the top. */
call raiser
say 'not reached'
exit
raiser:
call raiseobjection 'bad thing'
say 'not reached in raiser'
return
