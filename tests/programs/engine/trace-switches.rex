/* ZAV_EXECTRAC sets the program's first trace setting; ZAV_TRACE__ followed by a routine's name
   traces a routine whose name marks chilled code, and nothing else. */
x = 'traced'
trace o
call plain
call work_ice
exit
plain:
y = 'not traced'
return
work_ice:
z = 'traced in routine'
return
