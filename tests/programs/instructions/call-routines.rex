/* CALL runs a built-in before a label of the same name, also for a quoted name; a CALL made
   inside a routine that runs as a function leaves that routine's RESULT as it was */
call length 'abc'
say result
call 'LENGTH' 'abcd'
say result
say length('abcde')
say f()
call f
say result
exit

length: return 'the label'

f: procedure
  result = 'kept'
  call g
  return result

g: procedure
  return 'from g'
