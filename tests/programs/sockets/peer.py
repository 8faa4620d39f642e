#!/usr/bin/env python3
"""A TCP peer on 127.0.0.1 for the socket cases, started by the case itself.

Usage: peer.py TEXT [then]
It listens on a free port, prints the port on one line and goes into the background, so the
command that started it returns at once. It takes one connection and stops listening, sends TEXT (\\n in it is a line
end), then with "then" reads what arrives until the other side closes; it closes. It gives up
after 10 seconds without a connection and reads for at most 10 seconds.
"""
import os
import socket
import sys


def main():
    text = sys.argv[1].replace("\\n", "\n").encode()
    then = sys.argv[2:] == ["then"]
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    print(listener.getsockname()[1], flush=True)
    if os.fork() != 0:
        os._exit(0)
    os.setsid()
    devnull = os.open(os.devnull, os.O_RDWR)
    for stream in (0, 1, 2):
        os.dup2(devnull, stream)
    listener.settimeout(10)
    try:
        connection, _ = listener.accept()
    except OSError:
        return
    # Nothing listens on the port from now on.
    listener.close()
    connection.settimeout(10)
    try:
        connection.sendall(text)
        while then and connection.recv(65536):
            pass
    except OSError:
        pass
    connection.close()


main()
