/* EXCEPTION: CATCH v = cond assigns one, and ^^exception copies the last trapped condition */
do; x = 1/0; catch e = syntax; say e~name '|' e~description; end
say e~isinstanceofclass('EXCEPTION') '['e~instruction']' e~state
say Unplaced(e~tostring)
/* Made with ^^ before any condition was trapped: empty texts */
f = ^^exception
say '['f~description']' '['f~instruction']'
/* After a trapped condition, ^^exception copies it */
signal on syntax name trapped
y = 1 + 'a'
trapped:
g = ^^exception
say g~name '|' g~description '|' Unplaced(g~instruction)
/* A CATCH keeps the instruction of the condition trapped last and writes the rest */
do
  call raiseobjection 'my, objection'
catch o = objection
  say o~name '|' o~description
  say Unplaced(o~instruction)
  say Unplaced(o~tostring)
end
/* CATCH without a variable assigns nothing */
drop z
do; x = 1/0; catch syntax; say symbol('Z') symbol('X'); end
/* A compound variable, and an error inside INTERPRET text taken by the block around it */
i = 3
do; x = 1/0; catch e.i = syntax; say e.3~name; end
do; interpret 'x = 1/0'; catch Err = syntax; say err~name err~description; end
/* The methods take no arguments; TOSTRING's error is SYNTAX 40 */
do; say e~tostring(1); catch t = syntax; say t~description; end
do; say e~name('x'); catch t = syntax; say t~description; end
exit
/* The description names the source file, wherever the case runs */
Unplaced: procedure
  parse source . . file .
  return changestr(arg(1), file, 'FILE')
