/* String built-ins over 1 MB texts: SUBSTR, POS, WORD, TRANSLATE, SPACE and CHANGESTR.
   The argument names one row (all rows when it is omitted); each row prints one line that
   must read the same under every interpreter. CHANGESTR is called in the needle-first
   order, so run zav with ZAV_ANSI_FUNCTIONS=Y. */
parse upper arg row .
if row = '' then row = 'SUBSTR POS WORD TRANSLATE SPACE CHANGESTR'
size = 1048576
piece = 'The quick brown fox jumps over the lazy dog  and   keeps on running. '
text = left(copies(piece, size % length(piece) + 1), size)
do r = 1 to words(row)
  select
    when word(row, r) = 'SUBSTR' then do
      do i = 1 to 20000
        s = substr(text, (i * 7919) // (size - 32) + 1, 24)
      end
      say 'SUBSTR' s
    end
    when word(row, r) = 'POS' then do
      hay = text || 'needle!'
      do i = 1 to 1000
        p = pos('needle!', hay, i)
      end
      say 'POS' p
    end
    when word(row, r) = 'WORD' then do
      count = words(text)
      do i = 1 to 1000
        w = word(text, (i * 997) // count + 1)
      end
      say 'WORD' count w
    end
    when word(row, r) = 'TRANSLATE' then do
      lower = xrange('a', 'z')
      upper = xrange('A', 'Z')
      do i = 1 to 40
        t = translate(text, upper, lower)
      end
      say 'TRANSLATE' left(t, 24)
    end
    when word(row, r) = 'SPACE' then do
      do i = 1 to 100
        t = space(text, 1)
      end
      say 'SPACE' length(t)
    end
    when word(row, r) = 'CHANGESTR' then do
      do i = 1 to 100
        t = changestr('fox', text, 'wolf')
      end
      say 'CHANGESTR' length(t)
    end
    otherwise say 'unknown row' word(row, r)
  end
end
exit 0
