/* The second clause-rate mix, in the classic style: text taken apart with PARSE and the word
   built-ins, stems used as tables, and many small internal functions. Counting each instruction
   once as it runs (the round's DO once, its END not; a function's PROCEDURE, PARSE and RETURN
   each once), a round runs 42 clauses; the count goes to the last line for bench/run. */
numeric digits 9
rounds = 50000
line = 'alpha beta gamma delta epsilon zeta eta theta iota kappa'
nw = words(line)
do i = 1 to nw
  tab.i = word(line, i)
  cnt.i = 0
end
hist. = 0
total = 0
vowels = 0
consonants = 0
do r = 1 to rounds
  i = r // nw + 1
  w = tab.i
  cnt.i = cnt.i + 1
  parse var line first second rest
  rec = w'='r';'length(w)
  parse var rec key '=' val ';' size
  total = total + size + val // 10
  up = upper1(w)
  n = wordpos(w, line)
  if isvowel(w) then vowels = vowels + 1
  else consonants = consonants + 1
  p = pad(w, 8)
  pair = swap2(first second)
  x = lookup(nw + 1 - i)
  s = subword(rest, 2, 3)
  c = countchar(w, 'a')
  hist.c = hist.c + 1
  t = translate(w, 'ABC', 'abc')
  d = delword(line, n, 1)
  total = total + words(d) + length(p) + length(x)
  call tally key
  total = total + result
end
say 'total' total 'vowels' vowels consonants 'counts' cnt.1 cnt.10 hist.0 hist.1 hist.2
say 'last' up p pair x s t '|' d
say 'clauses' rounds * 42
exit

upper1: procedure
  parse upper arg s
  return s

isvowel: return pos(left(arg(1), 1), 'aeiou') > 0

pad: procedure
  parse arg s, n
  return left(s, n, '.')

swap2: procedure
  parse arg a b
  return b a

lookup: procedure expose tab.
  parse arg k
  return tab.k

countchar: procedure
  parse arg s, ch
  return length(s) - length(space(translate(s, ' ', ch), 0))

tally: procedure expose cnt.
  parse arg k
  return length(k)
