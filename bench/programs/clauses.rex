/* Clause rate: the commonest instructions in one loop. Each round runs 30 clauses (the DO
   with BY 0.25 goes round five times); the count goes to the last line for bench/run. */
numeric digits 9
rounds = 100000
total = 0
text = 'The quick brown fox jumps over the lazy dog'
p0 = 5
do r = 1 to rounds
  do j = 0 to 1 by 0.25
    total = total + j
  end
  k = r // 7
  m.k.r = r
  n = m.k.r + length(text)
  w = word(text, k + 1)
  s = substr(text, k + 1, 5)
  select
    when k = 0 then total = total + 1
    when k = 1 then total = total + 2
    when k < 4 then total = total - 1
    otherwise total = total + k
  end
  parse value text with v1 +5 v2
  parse var text a1 (p0) a2
  call sub w
  total = total + length(result)
end
say 'total' total 'last' v1 a2 w s n
say 'clauses' rounds * 30
exit

sub:
  parse upper arg word1 .
  return word1
