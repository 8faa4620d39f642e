/* ADDRESS(): the session's environment, shared by every activation */
say address()
address cmd
say address()
call sub
say address()
exit 0
sub:
  address system
  say 'in sub' address()
  return
