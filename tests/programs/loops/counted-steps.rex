/* Counted loops kept as machine integers: each line's values must be those the arithmetic
   gives step by step, at every edge where the kept numbers hand over to the general step. */
call show 'zero on the way, the step shorter:'
do i = -1.50 to 1 by 0.5; call charout , i' '; end; say '|' i
do i = -0.125 to 0.25 by 0.125; call charout , i' '; end; say '|' i
do i = 0.75 to -0.5 by -0.25; call charout , i' '; end; say '|' i
call show 'limits with more places than the counter:'
do i = 0 to 1.125 by 0.25; call charout , i' '; end; say '|' i
do i = 1 to 2.5; call charout , i' '; end; say '|' i
do i = 0.5 to 2 by 0.50; call charout , i' '; end; say '|' i
do i = 0.001 to 0.0035 by 0.0005; call charout , i' '; end; say '|' i
call show 'counters that change length and sign:'
do i = -12 to 12 by 7; call charout , i' '; end; say '|' i
do i = 99 to 101; call charout , i' '; end; say '|' i
do i = 101 to 99 by -1; call charout , i' '; end; say '|' i
do i = -0.05 to 0.05 by 0.02; call charout , i' '; end; say '|' i
do i = 9.5 to 10.5 by 0.5; call charout , i' '; end; say '|' i
do i = 1 to 3 by 0; if i > 0 then leave; end; say 'zero step' i
call show 'past DIGITS:'
numeric digits 4
do i = 9997 to 10002 for 6; call charout , i' '; end; say '|' i
do i = 99.97 to 100.02 by 0.01 for 6; call charout , i' '; end; say '|' i
do i = -9998 to -10001 by -1 for 5; call charout , i' '; end; say '|' i
numeric digits 20
do i = 999999999999999998 to 1000000000000000001; call charout , i' '; end; say '|' i
numeric digits 9
call show 'the body shares, drops or moves the variable:'
do i = 1 to 4; keep.i = i; y = i; end; say keep.1 keep.2 keep.3 keep.4 y i
do i = 1 to 6; if i = 3 then i = 4.5; call charout , i' '; end; say '|' i
do i = 1 to 4; if i = 2 then do; drop i; i = 3; end; call charout , i' '; end; say '|' i
do i = 0 to 1 by 0.25; if i = 0.5 then i = '0.50'; call charout , i' '; end; say '|' i
call show 'settings changed in the body:'
do i = 1 to 3; if i = 2 then numeric fuzz 1; call charout , i' '; end; say '|' i
numeric fuzz 0
do i = 0.9995 to 1.0010 by 0.0005 for 6; call charout , i' '; if i >= 1 then numeric digits 3; end; say '|' i
numeric digits 9
call show 'FOR, WHILE and UNTIL with the count:'
do i = 1 to 10 for 3; call charout , i' '; end; say '|' i
do i = 1 by 0.5 for 4; call charout , i' '; end; say '|' i
do i = 1 to 10 while i < 4; call charout , i' '; end; say '|' i
do i = 1 to 10 until i >= 4; call charout , i' '; end; say '|' i
do i = 10 by -3 until i < 0; call charout , i' '; end; say '|' i
call show 'a routine runs the same loop and returns from inside it:'
call nest 1
say
call show 'comparisons in IF and WHEN:'
values = '0 1 2 -3 3.0 0.5 1e1 abc 07'
do n = 1 to words(values)
  v = word(values, n)
  line = v':'
  if v = 0 then line = line 'eq0'
  if v > 2 then line = line 'gt2'
  if v < 1 then line = line 'lt1'
  if v >= 3 then line = line 'ge3'
  if v <= 7 then line = line 'le7'
  if v \= 1 then line = line 'ne1'
  if v > 1e6 then line = line 'big'
  select
    when v = 3 then line = line 'w3'
    when v < 0.75 then line = line 'w<0.75'
    otherwise line = line 'w-other'
  end
  say line
end
odd.1 = ' 3 '; odd.2 = ''; odd.3 = '+2'; odd.4 = '2.50'; odd.5 = 12345678901; odd.6 = '-0'
do n = 1 to 6
  v = odd.n
  line = '['v']:'
  if v = 3 then line = line 'eq3'
  if v > 2 then line = line 'gt2'
  if v <= 0 then line = line 'le0'
  if v >= 2.5 then line = line 'ge2.5'
  say line
end
drop v
signal on novalue
if v = 1 then say 'never'
exit
novalue: say 'NOVALUE raised'
numeric digits 4
numeric fuzz 2
v = 1234
if v = 1235 then say 'equal under FUZZ'
if v < 1235 then say 'less under FUZZ'
numeric fuzz 0
if v < 1235 then say 'less without FUZZ'
numeric digits 9
exit

show: say arg(1); return

nest: procedure
  arg depth
  do k = 1 to 3
    call charout , depth'.'k' '
    if depth = 1 & k = 2 then call nest 2
    if depth = 2 & k = 2 then return
  end
  return
