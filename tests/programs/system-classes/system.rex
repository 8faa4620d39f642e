/* SYSTEM: the machine's whole host name, and its drives */
s = ^^System
'uname -n > host.txt'
say (s~toString == linein('host.txt'))
say s~getDrives~isInstanceOfClass('SET')
say '['s~initialize('ignored')']'
call try 'say s~toString(1)'
call try 'say s~getDrives(1)'
exit
try:
  signal on syntax name failed
  interpret arg(1)
  return
failed:
  say arg(1) '->' rc condition('D')
  return
