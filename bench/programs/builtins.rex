/* Built-in function calls: each round calls LENGTH, SUBSTR, WORD, POS, LEFT, WORDS, STRIP,
   RIGHT and COPIES on one sentence; one result line at the end for bench/run. */
rounds = 200000
text = '  The quick brown fox jumps over the lazy dog  '
total = 0
do r = 1 to rounds
  k = r // 9 + 1
  total = total + length(text)
  s = substr(text, k, 5)
  w = word(text, k)
  p = pos('fox', text, k)
  l = left(text, k)
  n = words(text)
  t = strip(text)
  e = right(t, k)
  c = copies('-', k)
end
say 'total' total 'last' s'|'w'|'p'|'l'|'n'|'t'|'e'|'c
