/* The first run of pool-two-runs: fills three pools */
call value 'colour', 'red', 'settings'
call value 'colour', 'green', 'Settings'
call value 'size', '', 'settings'
call value 'colour', 'blue', 'scratchTemporary'
say 'first run' value('colour', , 'scratchTemporary')
exit 0
