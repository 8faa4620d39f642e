/* Every source of PARSE, and ARG and PULL, which always upper-case */
parse version v
say v
parse version language level day month year
say language '|' level '|' day month year
parse source system how path star1 star2 name
say system how star1 star2 name
call sub 'Mixed Case', 'second'
say fn('x y')
s = 'the var text'
parse var s first rest
say first '|' rest
parse upper var s first rest
say first '|' rest
say s
parse value 'ab' 'cd' with x
say x
parse upper value 'ab' with x
say x
queue 'queued line'
push 'pushed line'
pull a
say a
parse pull a
say a
pull a b
say a '|' b
parse pull a
say a
parse linein a
say a
parse upper linein a
say a
parse linein a
say '[' || a || ']'
exit

sub:
  arg one two, three, four
  say one '|' two '|' three '|' '[' || four || ']'
  parse arg one two, three
  say one '|' two '|' three
  parse arg whole
  say whole
  parse source . how . . . name
  say how name
  return

fn: procedure
  parse source . how . . . name
  parse arg v
  return how name v
