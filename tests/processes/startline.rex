/* Says that this run is ready (the file ready.ID) and waits for the file go, so that several
   runs do their work at the same moment */
parse arg id
call lineout 'ready.' || id, 'ready'
call lineout 'ready.' || id
do while stream('go', 'c', 'exists') = 0
  call nap 5
end
return
