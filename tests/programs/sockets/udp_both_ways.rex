/* Datagrams both ways on 127.0.0.1. The receiver's port is drawn at random; a port in use makes
   BIND raise OBJECTION, which CALL ON takes, and another is drawn. */
r = ^^Socket('udp')
call on objection name taken
do attempt = 1 to 20 until bound
  port = random(20000, 60000)
  bound = 1
  r~bind(port)
end
call off objection
s = ^^Socket('udp')
say s~sendto('127.0.0.1', port, 'ping')
say r~receivefrom(100)
parse value r~hostinformation with address senderPort kind .
say address kind
say r~sendto(address, senderPort, 'pong')
say s~receive(100) s~geterrorcode
say s~sendto('localhost', port, 'x') s~geterrorcode
exit
taken:
  bound = 0
  return
