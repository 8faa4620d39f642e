/* The loop errors, each caught by SIGNAL ON SYNTAX with its number and text */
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
  say 'error' rc 'from:' code
  parse value condition('D') with . '0a'x info
  say info
  return
