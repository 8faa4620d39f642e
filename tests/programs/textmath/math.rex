/* MATH at the caller's NUMERIC DIGITS */
m = ^^Math
say m~pi m~e m~phi m~gamma
say m~cos(0) m~sin(0) m~arccos(1) m~arctan(1) m~tan(0.5)
numeric digits 5
say m~factorial(20) m~pi
numeric digits 9
say m~factorial(21) m~factorial(0)
say m~arcsin(2) m~arccosine(-3) digits()
say m~bernoulliNumber(14) m~bernoulliNumber(60)
say m~convertDegreesToRadians(-90) m~convertRadiansToDegrees(m~pi / 2)
say m~power(-2, 3) m~power(2, 0.5) m~power(10, -3.5) m~naturalPower(-20)
say m~naturalLogarithm(1E6) m~sin(1E20)
numeric digits 50
say m~pi
say m~sin(10)
say m~naturalPower(1)
numeric digits 9
/* The names MATH lists without a body answer the empty text */
say '['m~ln(2)']' '['m~sinh(1)']' '['m~inverseFactorial(6)']'
/* Errors name the method; DIGITS and FUZZ are back afterwards */
numeric fuzz 2
call try 'say m~bernoulliNumber(3)'
call try 'say m~bernoulliNumber(61)'
call try 'say m~power(0, 0)'
call try 'say m~power(-2, 0.5)'
call try 'say m~naturalLogarithm(0)'
call try 'say m~sin("x")'
call try 'say m~pi(1)'
call try 'say m~cube(2)'
say digits() fuzz()
exit

try:
  signal on syntax name failed
  interpret arg(1)
  return
failed:
  say arg(1) '->' rc condition('D')
  return
