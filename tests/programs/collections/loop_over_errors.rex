/* How LOOP OVER fails */
call try "t = 'a.b'; loop i over t; end"
call try "t = '.a'; loop i over t; end"
call try 'loop i over ^^SizeOnly; end'
call try 'loop i over ^^Noisy; end'
call try "loop i over ^^Indexed('text'); end"
call try "loop i over ^^Indexed('vector'); end"
call try 'loop i over ^^BadSize; end'
/* NOVALUE is raised for an unset variable as the target */
signal on novalue
loop i over nothing
end
novalue:
say 'novalue' condition('D')
exit
try:
  signal on syntax name failed
  interpret arg(1)
  say arg(1) '-> no error'
  return
failed:
  say arg(1) '->' rc condition('D')
  return
