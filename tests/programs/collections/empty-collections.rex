/* On an empty collection the vector family fails with 59 where the list family answers "" */
call probe ^^vector, 'VECTOR'
call probe ^^stack, 'STACK'
call probe ^^list, 'LIST'
call probe ^^queue, 'QUEUE'
exit
probe:
  c = arg(1)
  say arg(2) c~isempty c~isnonempty c~size '['c~tostring']' c~exists(1)
  call try 'say "  GETAT(1) ["c~getat(1)"]"'
  call try 'say "  REMOVEAT(2) ["c~removeat(2)"]"'
  call try 'say "  EXCHANGE(1, 1) size" c~exchange(1, 1)~size'
  call try 'say "  GETFIRST ["c~getfirst"]"'
  call try 'say "  REMOVELAST ["c~removelast"]"'
  return
try:
  signal on syntax name failed
  interpret arg(1)
  return
failed:
  say '  ' rc condition('D')
  return
