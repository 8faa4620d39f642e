/* Writes lines to a file and to standard output, says it is ready, then runs until it is asked
   to end: in a loop, or in a host command whose output goes to the queue */
parse arg how
do i = 1 to 1000
  call lineout 'lines.txt', 'line' i
  say 'say' i
end
call lineout 'ready', 'ready'
call lineout 'ready'
if how = 'command' then
  'exec sleep 60 >!queue'
else
  do forever
    nop
  end
say 'not reached'
exit 0
