/* Registry values written in one run are read back in the next */
zav = '"$(readlink /proc/$PPID/exe)"'
zav 'registry-first-run.cmd'
say 'rc' rc
say value('hkcu\SOFTWARE\zav tests[GREETING]', , 'registry')
say value('HKEY_CURRENT_USER\Software\zav tests[greeting]junk', , 'registry')
say value('HKCU\Software\zav tests[missing]', , 'registry')
say value('HKLM\Software\zav tests[greeting]', , 'registry')
