/* PROCEDURE after the label hides the caller's variables; without it they are shared. */
x = 'caller'
call hidden
say 'after hidden:' x
call shared
say 'after shared:' x
exit
hidden: procedure
say 'hidden sees' x
x = 'hidden'
return
shared:
say 'shared sees' x
x = 'shared'
return
