/* A name only another family member registers is error 54, though the shared dispatcher knows it */
v = ^^vector(1, 2)
l = ^^list(1, 2)
s = ^^stack(1)
call try 'say v~pop'
call try 'say v~top'
call try 'say l~pullfirst'
call try 'say l~pushfirst(0)'
call try 'say s~first'
say v~size l~size
exit
try:
  signal on syntax name failed
  interpret arg(1)
  say arg(1) 'answered'
  return
failed:
  say arg(1) '->' rc condition('D')
  return
