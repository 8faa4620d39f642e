/* Validation only checks the program: a sound one prints nothing and ends with 0. */
say 'this line must not run'
do i = 1 to 3
  if i = 2 then do
    say i
  end
  else
    say 'odd'
end i
select
  when i > 3 then say 'big'
  otherwise nop
end
exit 7
