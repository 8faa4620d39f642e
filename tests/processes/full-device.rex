/* Writes to a device that is always full fail at the write itself */
parse arg device
say 'untrapped' lineout(device, 'x') charout(device, 'abc')
call on notready name report
say 'lineout' lineout(device, 'x')
say 'charout' charout(device, 'abc')
say 'state' stream(device)
say 'closed' lineout(device) stream(device)
say 'fine' lineout('/dev/null', 'x') stream('/dev/null')
exit 0
report:
  say '  NOTREADY' condition('D')
  return
