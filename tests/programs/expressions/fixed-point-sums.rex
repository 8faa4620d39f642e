/* Sums, differences and comparisons of plain decimals: scale kept, zero operands, rounding. */
call show '1.5', '1.5'
call show '0.25', '0.75'
call show '-0.0', '9'
call show '12.00', '0'
call show '-100.37747505', '99.317'
call show '100000000', '0.25'
call show '999999999', '0.5'
call show '0.000000001', '0.000000002'
call show '007.50', '-7.5'
numeric digits 3
call show '1.25', '1.25'
call show '9.99', '0.01'
call show '0.001', '0.0001'
numeric digits 9
j = 0
do 6
  j = j + 0.25
  say j (j <= 1)
end
do i = 1 to 1.5 by 0.1
  say i
end
exit
show:
  parse arg x, y
  say x y '->' x + y '|' x - y '|' (x < y) (x = y) (x >= y)
  return
