"""The same work as bulk.rex with Python's socket module."""
import socket
import sys
import time

port = int(sys.argv[1])
blocks = 160
s = socket.create_connection(("127.0.0.1", port))
block = b"x" * 65536
start = time.perf_counter()
for _ in range(blocks):
    s.sendall(block)
answer = s.recv(100)
elapsed = time.perf_counter() - start
s.close()
print("%.3f %s" % (elapsed, answer.decode()))
