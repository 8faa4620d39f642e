/* A method's activation starts afresh on every call, after calls that changed their settings,
   traps and variables, that called deeper, or that returned from inside a block and a loop;
   internal routines and methods called in turn do not see each other's leavings either */
f = ^^Fresh
do round = 1 to 3
  say round 'dirty:' f~dirty(round - 1)
  say round 'probe:' f~probe
  say round 'routine:' look()
  say round 'fail:' f~fail
  say round 'after it:' f~probe
  say round 'nested:' f~nested
end
numeric digits 15
say 'caller digits 15:' f~probe
exit

look: procedure
  return digits() symbol('LEFT') neverset
