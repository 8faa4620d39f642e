/* A pool keeps its entries from one run to the next, pools of different names are kept apart,
   and a temporary pool keeps none */
zav = '"$(readlink /proc/$PPID/exe)"'
zav 'pool-first-run.cmd'
say 'rc' rc
say value('colour', , 'settings')
say value('colour', , 'Settings')
say '['value('size', , 'settings')']'
say '['value('colour', , 'scratchTemporary')']'
say '['value('colour', , 'systems')']'
say value('colour', 'yellow', 'settings') value('colour', , 'settings')
