/* A pool keeps its entries from one run to the next; a temporary pool keeps none */
parse arg mode
if mode = 'write' then do
  call value 'colour', 'red', 'settings'
  call value 'colour', 'green', 'Settings'
  call value 'size', '', 'settings'
  call value 'colour', 'blue', 'scratchTemporary'
  say value('colour', , 'scratchTemporary')
  exit 0
end
say value('colour', , 'settings')
say value('colour', , 'Settings')
say '['value('size', , 'settings')']'
say '['value('colour', , 'scratchTemporary')']'
say '['value('colour', , 'systems')']'
say value('colour', 'yellow', 'settings') value('colour', , 'settings')
