/* Numeric formatting benchmark: FORMAT, TRUNC and SQUAREROOT at NUMERIC DIGITS 9 and 100.
   numfmt.rex ROW [COUNT]  with ROW one of FORMAT9 FORMAT100 TRUNC9 TRUNC100 SQRT9 SQRT100.
   Each row formats the same table of operands COUNT times over (the square-root rows take
   COUNT / 20 roots) and says a short summary, so that two interpreters can be compared by
   their output as well as by their time. */
parse arg row count .
if count = '' then count = 20000
select
  when left(row, 6) = 'FORMAT' then do
    numeric digits substr(row, 7)
    call Operands
    total = 0
    do count
      do j = 1 to v.0
        total = total + length(format(v.j, 8, 6)) + length(format(v.j, , , 3, 0)) + length(format(v.j))
      end
    end
    say row total format(v.7, , 2) format(v.3, , , 2, 2)
  end
  when left(row, 5) = 'TRUNC' then do
    numeric digits substr(row, 6)
    call Operands
    total = 0
    do count
      do j = 1 to v.0
        total = total + length(trunc(v.j)) + length(trunc(v.j, 3)) + length(trunc(v.j, 12))
      end
    end
    say row total trunc(v.7, 5)
  end
  when left(row, 4) = 'SQRT' then do
    numeric digits substr(row, 5)
    total = 0
    do i = 1 to count % 20
      last = Root(i + 0.5)
      total = total + length(last)
    end
    say row total substr(last, 1, min(12, length(last)))
  end
  otherwise
    say 'unknown row' row
    exit 2
end
exit 0

/* The operands: fractions that never end, of both signs and of several magnitudes. */
Operands:
  v.0 = 20
  do j = 1 to v.0
    v.j = (j * 1237 + 1) / (7 * j + 3) * 10 ** (j // 5 - 2)
    if j // 3 = 0 then v.j = -v.j
  end
  return

/* SQUAREROOT where the interpreter has it; one without it (Regina) takes Newton's steps in
   REXX, first at 9 digits and then at the full setting. */
Root: procedure
  parse arg x
  parse version name .
  if left(name, 11) \== 'REXX-Regina' then return squareroot(x)
  wanted = digits()
  numeric digits 9
  g = x / 2
  do 60 until g = old
    old = g
    g = (g + x / g) / 2
  end
  /* Each step doubles the correct digits: five take 9 digits past 100. */
  numeric digits wanted + 2
  do 5
    g = (g + x / g) / 2
  end
  numeric digits wanted
  return g + 0
