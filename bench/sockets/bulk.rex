/* 10 MB through one TCP connection in blocks of 64 KB to a peer on 127.0.0.1 that answers once it
   has them all: the seconds it took and the peer's answer */
parse arg port
blocks = 160
s = ^^socket('tcp', '127.0.0.1', port)
block = copies('x', 65536)
call time 'R'
do blocks
  sent = s~send(block)
end
answer = s~receive(100)
elapsed = time('E')
s~close
say format(elapsed, , 3) answer
