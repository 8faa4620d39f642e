/* Sending to a peer that has gone fails with the system's code, and zav goes on */
'python3 peer.py x > port.txt'
port = linein('port.txt')
s = ^^Socket('tcp', '127.0.0.1', port)
say s~receive(10) '['s~receive(10)']'
do i = 1 to 10000 until sent = -1
  sent = s~send('data')
end
code = s~geterrorcode
say sent (code = 32 | code = 104)
