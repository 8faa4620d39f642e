/* Registry values written in one run are read back in the next */
parse arg mode
if mode = 'write' then do
  say '['value('HKCU\Software\zav tests[greeting]', 'hello world', 'registry')']'
  exit 0
end
say value('hkcu\SOFTWARE\zav tests[GREETING]', , 'registry')
say value('HKEY_CURRENT_USER\Software\zav tests[greeting]junk', , 'registry')
say value('HKCU\Software\zav tests[missing]', , 'registry')
say value('HKLM\Software\zav tests[greeting]', , 'registry')
