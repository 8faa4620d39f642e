/* Without ZAVREGISTRYWRITE a registry write answers the empty text and changes nothing */
say '['value('HKCU\Software\T[v]', 'abc', 'registry')']'
say value('HKCU\Software\T[v]', , 'registry')
call value 'ZAVREGISTRYWRITE', 'yes', 'system'
say '['value('HKCU\Software\T[v]', 'abc', 'registry')']'
say value('HKCU\Software\T[v]', , 'registry')
call value 'ZAVREGISTRYWRITE', 'no', 'system'
say '['value('HKCU\Software\T[v]', 'def', 'registry')']'
say value('HKCU\Software\T[v]', , 'registry')
