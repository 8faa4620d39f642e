/* TRACE(): reading and changing the setting; '?' toggles here, where the instruction always sets it */
say trace()
say trace('I') trace()
say trace('n') trace()
say trace('?R') trace() trace('?R') trace()
say trace('O') trace()
say trace('Results') trace()
say trace('?O') trace()
signal on syntax
say trace('?X')
exit 1
syntax:
  parse value condition('D') with . '0a'x info '0a'x value '0a'x
  say strip(info) '|' value
  say trace()
  exit 0
