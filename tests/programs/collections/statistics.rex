/* The statistics of the sequence collections */
v = ^^vector(9, 10); say v~max v~max('S') v~min
w = ^^vector(1, 2, 3); say w~sum w~mean w~variance
say ^^vector(1, 2, 4)~mean
e = ^^vector()
say '['e~max']' '['e~max('s')']' '['e~min']' '['e~maxlength']' '['e~minlength']'
l = ^^list(-5, -3, ' 7 ')
say l~max l~min l~sum l~maxlength l~minlength
say (^^queue(2, 4, 4, 4, 5, 5, 7, 9))~standarddeviation
/* The decimal arithmetic at the current settings */
numeric digits 4
say (^^vector(1, 2, 4))~average (^^stack(1, 2, 4))~variance
numeric digits
/* An element naming an instance contributes its string form */
say (^^vector(^^vector('abc', 'd')))~maxlength
/* Errors: an option other than S, an argument where none is taken, an element that is not a number */
call try 'say v~max(1)'
call try 'say v~sum(1)'
call try "say (^^vector(1, 'x'))~mean"
exit
try:
  signal on syntax name failed
  interpret arg(1)
  return
failed:
  say arg(1) '->' rc condition('D')
  return
