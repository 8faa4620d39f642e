/* The name errors of VALUE can be trapped and say what is wrong */
signal on syntax name bad1
say value('.x')
bad1: say pos("Invalid variable name: '.x'", condition('D')) > 0
signal on syntax name bad2
say value('HKCU[v]', , 'registry')
bad2: say pos("Invalid registry variable name: 'HKCU[v]'.", condition('D')) > 0
signal on syntax name bad3
say value('HKXX\Software[v]', , 'registry')
bad3: say pos("Unknown registry root type: 'HKXX\Software[v]'.", condition('D')) > 0
signal on syntax name bad4
call value 'a,b', 'c', 'settings'
bad4: say pos("A pool entry name cannot hold a comma", condition('D')) > 0
signal on syntax name bad5
call value 'a', 'c' || '0a'x || 'd', 'settings'
bad5: say pos("A pool entry value cannot hold a line end", condition('D')) > 0
exit 0
