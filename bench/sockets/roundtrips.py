"""The same work as roundtrips.rex with Python's socket module."""
import socket
import sys
import time

port = int(sys.argv[1])
n = 10000
s = socket.create_connection(("127.0.0.1", port))
message = b"x" * 100
back = 0
start = time.perf_counter()
for _ in range(n):
    s.send(message)
    got = b""
    while len(got) < 100:
        part = s.recv(100 - len(got))
        if not part:
            break
        got += part
    back += len(got)
elapsed = time.perf_counter() - start
s.close()
print("%.3f %d" % (elapsed, back))
