/* Ends with line files still alive: held by the program's variables, kept in a class's STATIC
   pool, held by itself, and one whose stream the program closed; arg(1) chooses the ending */
held = ^^OutLineFile('held.txt', 'N')
held~writeLine('held by a variable')
keeper = ^^LinesKeeper('static.txt')
cycle = ^^InOutLineFile('cycle.txt', 'N')
cycle~writeLine('held by itself')
cycle~add(cycle)
drop cycle
closed = ^^OutLineFile('closed.txt', 'N')
closed~writeLine('its stream closed')
call stream 'closed.txt', 'c', 'close'
select
  when arg(1) = 'error' then x = 1 + 'a'
  when arg(1) = 'routine' then call Deeper
  otherwise nop
end
exit 0
Deeper: procedure
  mine = ^^OutLineFile('local.txt', 'N')
  mine~writeLine('held by a routine')
  exit 3
