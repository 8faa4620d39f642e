#!/usr/bin/env python3
"""The peer of bench/sockets/run on 127.0.0.1: takes one TCP connection and serves it.

Usage: peer.py echo            sends back every byte it receives, until the other side closes
       peer.py sink BYTES      reads BYTES bytes, then answers "ok BYTES" and closes

It listens on a free port and prints that port on one line before it accepts; it gives up when
no connection comes within 30 seconds.
"""
import socket
import sys


def main():
    mode = sys.argv[1]
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    print(listener.getsockname()[1], flush=True)
    listener.settimeout(30)
    connection, _ = listener.accept()
    connection.settimeout(None)
    connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    if mode == "echo":
        while True:
            data = connection.recv(65536)
            if not data:
                break
            connection.sendall(data)
    else:
        wanted = int(sys.argv[2])
        taken = 0
        while taken < wanted:
            data = connection.recv(1 << 20)
            if not data:
                break
            taken += len(data)
        connection.sendall(b"ok %d" % taken)
    connection.close()


main()
