/* words.rex: count the words of standard input, most frequent first */
count. = 0
seen = ''
do while lines() > 0
  line = translate(linein(), , '.,;:!?"()')
  do i = 1 to words(line)
    w = lower(word(line, i))
    if count.w = 0 then seen = seen w
    count.w = count.w + 1
  end
end
do until \swapped   /* a small bubble sort of the distinct words by their counts */
  swapped = 0
  do i = 1 to words(seen) - 1
    a = word(seen, i); b = word(seen, i + 1)
    if count.b > count.a then do
      seen = subword(seen, 1, i - 1) b a subword(seen, i + 2)
      swapped = 1
    end
  end
end
do i = 1 to min(10, words(seen))
  w = word(seen, i)
  say right(count.w, 5) w
end
