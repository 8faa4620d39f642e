/* THEN, and WITH after PARSE VALUE, may abut the expression before them. */
x = 'a'
y = 1
if x='a'then say 1
if (x)=='a'then say 2
if (y)then say 3
if x='a'then; say 4
if x=='b'then say 'no'; else say 5
select
  when x='a'then say 6
  otherwise say 'no'
end
select
  when (y)then say 7
end
if \(y=0)then say 8
if x=='a'then do
  say 9
end
else say 'no'
if x||'b'='ab'then say 10
when = 'w'
if when='w'then say 11
parse value 'p q'with a b
say a b
do i=1 to'2'
  say 'i' i
end
x = 'then'
if x='then'then say 12
