/* Every way out of a block with CATCH gives back the traps that the block found on entry. */
signal on syntax name afterLeave
do i = 1 to 2
  if i = 2 then leave
  nop
catch syntax
  say 'not reached'
end
x = 1 + 'a'
afterLeave:
say 'leave: trapped at line' sigl
signal on syntax name afterIterate
do j = 1 to 2
  do k = 1 to 2
    iterate j
  catch syntax
    say 'not reached'
  end
end
x = 1 + 'a'
afterIterate:
say 'iterate of the outer loop: trapped at line' sigl
signal on syntax name afterSignal
do
  signal outside
catch syntax
  say 'not reached'
end
outside:
x = 1 + 'a'
afterSignal:
say 'signal: trapped at line' sigl
signal on novalue name afterNovalue
do i = 1 to 2
  leave
catch novalue
  say 'not reached'
end
say undefined
afterNovalue:
say 'leave, catch novalue: trapped at line' sigl
signal on syntax name afterInterpret
interpret 'do; signal fromText; catch syntax; nop; end'
fromText:
x = 1 + 'a'
afterInterpret:
say 'signal out of interpreted text: trapped at line' sigl
