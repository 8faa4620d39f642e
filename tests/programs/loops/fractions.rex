/* Steps with fractions follow the arithmetic under NUMERIC DIGITS */
numeric digits 3
do x = 0 to 1 by 0.125
  say x
end
say 'after:' x
numeric digits 5
do x = 1 by 1/3 for 4
  say x
end
numeric digits 9
do x = 1 to 0 by -0.25
  say x
end
