/* A CALL ON trap set before a block with CATCH is still CALL ON after the block. */
call on error name handler
do
  'exit 2'
  say 'not reached'
catch error
  say 'caught in block'
end
'exit 5'
say 'went on after rc' rc
exit
handler:
say 'handler called for line' sigl
return
