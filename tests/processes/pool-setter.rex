/* One of several runs setting entries of one pool: each sets its own entries and the one entry
   that all of them set, after every run is ready */
parse arg pool id count
call value 'seen.' || id, value('header', , pool), pool
call lineout 'ready.' || id, 'ready'
call lineout 'ready.' || id
do while stream('go', 'c', 'exists') = 0
  call nap 5
end
do i = 1 to count
  call value id || '.' || i, i, pool
end
call value 'last', id, pool
exit 0
