/* The order of evaluation: start, TO, BY and FOR once; WHILE on every pass after the control
   variable is set; UNTIL from the second pass, before the control variable is stepped */
do i = note('start', 1) by note('by', 1) for note('for', 9) to note('to', 3)
  say 'pass' i
end
do i = 1 to 5 while check('while', i, i < 3)
  say 'while pass' i
end
say 'after while:' i
do i = 1 to 5 until check('until', i, i >= 3)
  say 'until pass' i
end
say 'after until:' i
exit

note: procedure
  parse arg what, value
  say 'evaluate' what
  return value

check: procedure
  parse arg what, value, answer
  say what 'sees' value
  return answer
