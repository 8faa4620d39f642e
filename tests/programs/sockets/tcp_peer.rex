/* A peer on 127.0.0.1 sends abcd and closes; then nothing listens on its port */
'python3 peer.py abcd > port.txt'
port = linein('port.txt')
s = ^^Socket('tcp', '127.0.0.1', port)
parse value s~hostinformation with address p kind .
say address (p = port) kind
say s~receive(10) '['s~receive(10)']'
say s~geterrorcode
say '['s~close']'
t = ^^Socket('tcp')
say t~initialize('tcp', '127.0.0.1', port)
