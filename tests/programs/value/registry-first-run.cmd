/* The first run of registry-two-runs: writes one value */
say 'first run ['value('HKCU\Software\zav tests[greeting]', 'hello world', 'registry')']'
exit 0
