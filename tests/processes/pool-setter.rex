/* One of several runs setting entries of one pool: each sets its own entries and the one entry
   that all of them set, after every run is ready */
parse arg pool id count
call value 'seen.' || id, value('header', , pool), pool
call startline id
do i = 1 to count
  call value id || '.' || i, i, pool
end
call value 'last', id, pool
exit 0
