/* Whole counters stepped where their text lies (within a decade, across one, or to another
   length) and fixed-point sums written over their own text: each value must be the one the
   arithmetic gives, whatever the body does to the variable. */
do i = 7 to 32 by 1; call charout , i' '; end; say '|' i
do i = 95 to 112 by 3; call charout , i' '; end; say '|' i
do i = 1 to 60 by 7; call charout , i' '; end; say '|' i
do i = 25 to 3 by -4; call charout , i' '; end; say '|' i
do i = 1 to 40 for 12; call charout , i' '; end; say '|' i
do i = 998 to 1003; call charout , i' '; end; say '|' i
do i = 11 to 19; if i = 13 then i = '014'; call charout , i' '; end; say '|' i
do i = 11 to 19; if i = 13 then i = 14.0; call charout , i' '; end; say '|' i
do i = 11 to 19; if i = 13 then i = '+14'; call charout , i' '; end; say '|' i
do i = 11 to 19; if i = 13 then i = ' 14'; call charout , i' '; end; say '|' i
do i = 11 to 19; if i = 13 then i = i + 0; call charout , i' '; end; say '|' i
do i = 11 to 19; if i = 13 then i = i + 1; call charout , i' '; end; say '|' i
do i = 11 to 19; keep.i = i; y = i; end; say keep.11 keep.15 keep.19 y i
do i = 11 to 19; if i = 13 then i = '13'x; call charout , c2x(i)' '; if i = '13'x then i = 15; end; say '|' i
do i = 21 to 29; if i = 23 then drop i; if symbol('i') = 'LIT' then i = 25; call charout , i' '; end; say '|' i
total = 1000.5; j = 0.25
do r = 1 to 10; total = total + j; call charout , total' '; end; say '|' total
do r = 1 to 6; total = total - 0.75; call charout , total' '; end; say '|' total
total = 0.05
do r = 1 to 8; total = total + 0.05; call charout , total' '; end; say '|' total
total = -0.35
do r = 1 to 8; total = total + 0.1; call charout , total' '; end; say '|' total
total = 9.98
do r = 1 to 4; total = total + 0.01; call charout , total' '; end; say '|' total
total = 1.5; copy = total
do r = 1 to 3; total = total + 0.25; end; say total copy
total = 99.5
do r = 1 to 3; total = total + 0.5; s = total; end; say total s
numeric digits 5
total = 999.95
do r = 1 to 3; total = total + 0.02; call charout , total' '; end; say '|' total
numeric digits 9
do j = 0 to 1 by 0.25; call charout , j' '; end; say '|' j
do j = 9.5 to 12 by 0.75; call charout , j' '; end; say '|' j
do j = 0.99 to 1.02 by 0.01; call charout , j' '; end; say '|' j
