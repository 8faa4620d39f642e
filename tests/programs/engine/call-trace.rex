/* The trace lines of calls in a loop: SIGL under TRACE L, RESULT under TRACE I. */
trace l
do i = 1 to 2
  call one i
end
trace i
do i = 1 to 2
  call one i
end
trace o
say result
exit
one: procedure
  return arg(1)
