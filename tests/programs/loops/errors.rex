/* The loop errors, each caught by SIGNAL ON SYNTAX with its error text and message */
call try 'do -1; end'
call try 'do 1.5; end'
call try 'do i = 1 to ''x''; end'
call try 'do i = ''a''; end'
call try 'do i = 1 by ''''; end'
call try 'do i = 1 for -2; end'
call try 'do i = 1 for 2.5; end'
call try 'do i = 1 to 3; i = ''word''; end'
call try 'do i = 1 to 3; i = ''''; end'
call try 'do i = 1 to 3; drop i; end'
call try 'do while 2; end'
call try 'do while ''yes''; end'
call try 'do until 1.5; n = 1; end'
call try 'do i = 1 to 3 until 2; end'
exit

try: procedure
  parse arg code
  signal on syntax
  interpret code
  say 'no error:' code
  return
syntax:
  parse value condition('D') with title '0a'x info
  say title 'from:' code
  say info
  return
