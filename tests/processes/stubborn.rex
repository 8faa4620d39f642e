/* Takes every HALT and runs on: only a second request to end stops it */
call on halt name halted
call lineout 'ready', 'ready'
call lineout 'ready'
do forever
  nop
end
halted:
  call lineout 'halts', 'halt' condition('D')
  call lineout 'halts'
  return
