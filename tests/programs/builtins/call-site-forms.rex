/* One call site meets arguments of every form in turn: the plain forms, forms that only the
   general checker reads, bad ones, an unset variable, a traced round. Each round must answer
   as a call made for the first time would. */
text = 'The quick brown fox'
counts = '2 0002 2.0 +2 02'
do i = 1 to words(counts)
  k = word(counts, i)
  say i word(text, k) substr(text, k, 3) left(text, k + 1) pos('o', text, k)
end
numeric digits 3
k = 1234
say 'digits 3:' length(text) left(text, k - 1230)
numeric digits 9
drop missing
say 'unset:' length(missing) substr(text, 5, 5, '*')
say 'pad:' substr(text, 17, 6, '*') right(text, 21, '.') copies('ab', 3)'|'copies('', 9)'|'
signal on syntax name bad
do k = 2 to -1 by -1
  say 'k' k word(text, k)
end
bad:
say 'syntax' condition('D')
signal on novalue name unset
do i = 1 to 2
  if i = 2 then drop text
  say 'round' i length(text)
end
unset:
say 'novalue' condition('D')
text = 'The quick brown fox'
trace r
do i = 1 to 2
  w = word(text, i)
end
