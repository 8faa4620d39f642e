/* An unconnected UDP socket: no error, no peer, the byte order of 2 and 4 bytes; a type that is
   neither TCP nor UDP; a closed socket refuses to send */
s = ^^Socket('udp')
say s~geterrorcode '['s~hostInformation']' c2x(s~convert('1234'x, 'T'))
say c2x(s~convert('00000001'x, 'from'))
say s~initialize('raw')
say '['s~close']' '['s~hostinformation']'
say s~send('x')
