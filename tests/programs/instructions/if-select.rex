/* IF and WHEN branch on exactly "0" or "1"; SELECT takes its first true WHEN */
if 1 = 1 then say 'one is one'
if 0 then say 'wrong'
else say 'else taken'
x = 3
select
  when x = 1 then say 'x is 1'
  when x = 3 then say 'x is 3'
  when x > 2 then say 'only the first true WHEN runs'
  otherwise say 'other'
end
select
  when x = 2 then say 'x is 2'
  otherwise say 'otherwise taken'
end
if x = 3 then do
  say 'block then'
end
else do
  say 'block else'
end
