/* The loop step and its end test: counts that change their number of digits, limits that are
   shared with variables, values kept from the control variable, DIGITS changed in the body. */
do i = 7 to 12 by 2; call charout , i' '; end; say
do i = 98 to 101; call charout , i' '; end; say
do i = -3 to 3 by 2; call charout , i' '; end; say
do i = 5 to -5 by -4; call charout , i' '; end; say
do i = 0 to 1 by 0.25; call charout , i' '; end; say
do i = 1 to 0 by -0.3; call charout , i' '; end; say
do i = 0.995 to 1.01 by 0.005; call charout , i' '; end; say
/* Values taken from the control variable keep what it held when they were taken. */
do i = 9 to 11; k.i = i; last = i; end
say k.9 k.10 k.11 last i
do i = 0.5 to 1 by 0.25; f.i = i; end
say f.0.5 f.0.75 f.1.00 i
/* The body's own assignment to the control variable is stepped from. */
do i = 1 to 10; call charout , i' '; i = i * 2; end; say
do i = 1 to 5; if i = 2 then i = '03'; call charout , i' '; end; say
/* A TO that is the variable itself, which the body changes: the limit is read once. */
n = 3
do i = 1 to n; n = n + 1; call charout , i' '; end; say n
do i = n to n; say 'once' i; end
/* DIGITS lowered inside the loop: the step and the test follow the new setting. */
numeric digits 9
do i = 99999990 to 100000020 by 10 for 6; call charout , i' '; if i > 100000000 then numeric digits 3; end; say i
numeric digits 9
do i = 999999998 to 1000000001 for 5; call charout , i' '; end; say
numeric digits 5
do i = 99998 to 100001 for 6; call charout , i' '; end; say
numeric digits 9
do i = 1.5 to 3 by 0.5 for 2; call charout , i' '; end; say
do i = '007' to 9; call charout , i' '; end; say
do i = ' 2 ' to 4; call charout , i' '; end; say
do i = 1e1 to 12; call charout , i' '; end; say
do i = 3 to 1; say 'never'; end; say 'after' i
/* The same loop run by a routine in the middle of the caller's run of it. */
call walk 1
/* Counters stepped in place are read as numbers and as tails by the body. */
s = 0; do i = 1 to 25; s = s + i * i; end; say s i
do i = 1 to 12; sq.i = i * i; end; say sq.9 sq.10 sq.12 sq.i
exit
walk:
  arg depth
  do w = 1 to 2
    call charout , depth'.'w' '
    if depth < 3 then call walk depth + 1
  end
  if depth = 1 then say
  return
