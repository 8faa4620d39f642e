/* 10,000 round trips of 100 bytes through one TCP connection to an echo peer on 127.0.0.1:
   the seconds they took and the bytes that came back */
parse arg port
n = 10000
s = ^^socket('tcp', '127.0.0.1', port)
message = copies('x', 100)
back = 0
call time 'R'
do n
  sent = s~send(message)
  got = ''
  do while length(got) < 100
    part = s~receive(100 - length(got))
    if part == '' then leave
    got = got || part
  end
  back = back + length(got)
end
elapsed = time('E')
s~close
say format(elapsed, , 3) back
