"""An X display that hides one extension: a proxy, a display of its own, that
passes every byte between its clients and the real server, except that a
QueryExtension asking for the hidden name asks for a name no server has, so
the answer is "not present".

    with HidingProxy(xs.display, "SYNC") as display:
        env = dict(xs.env, DISPLAY=display)

The proxy listens on the abstract socket of a high display number that is
free (XCB tries that socket first); the test sessions' servers take numbers
below 4000 and compositors' Xwayland servers the lowest free ones, so they
never get that far.
"""
import errno
import os
import socket
import struct
import threading


class HidingProxy:
    QUERY_EXTENSION = 98

    def __init__(self, display, hidden):
        self.upstream = f"/tmp/.X11-unix/X{display}"
        self.hidden = hidden.encode()
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.number = 4000 + os.getpid() % 1000
        while True:
            try:
                self.listener.bind(f"\0/tmp/.X11-unix/X{self.number}")
                break
            except OSError as e:
                if e.errno != errno.EADDRINUSE or self.number > 6000:
                    raise
                self.number += 1
        self.listener.listen(8)
        self.sockets = []
        threading.Thread(target=self._accept, daemon=True).start()

    def __enter__(self):
        return f":{self.number}"

    def __exit__(self, *exc):
        self.close()
        return False

    def close(self):
        for s in [self.listener, *self.sockets]:
            try:
                s.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            s.close()

    def _accept(self):
        while True:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            server.connect(self.upstream)
            self.sockets += [client, server]
            threading.Thread(target=self._requests, args=(client, server), daemon=True).start()
            threading.Thread(target=self._copy, args=(server, client), daemon=True).start()

    @staticmethod
    def _copy(src, dst):
        try:
            while data := src.recv(65536):
                dst.sendall(data)
        except OSError:
            pass
        for s in (src, dst):
            try:
                s.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    def _requests(self, client, server):
        """Client to server, one request at a time, so that the names asked
        for can be read and changed."""
        buf = b""

        def take(n):
            nonlocal buf
            while len(buf) < n:
                data = client.recv(65536)
                if not data:
                    raise EOFError
                buf += data
            out, buf = buf[:n], buf[n:]
            return out

        try:
            head = take(12)  # byte order, version, lengths of the authorisation
            order = "<" if head[0:1] == b"l" else ">"
            name_len, data_len = struct.unpack(order + "HH", head[6:10])
            pad = lambda n: (n + 3) & ~3
            server.sendall(head + take(pad(name_len) + pad(data_len)))
            while True:
                req = take(4)
                (length,) = struct.unpack(order + "H", req[2:4])
                if length == 0:  # BIG-REQUESTS: the length follows in 32 bits
                    ext = take(4)
                    (length,) = struct.unpack(order + "I", ext)
                    req += ext
                    rest = take(length * 4 - 8)
                else:
                    rest = take(length * 4 - 4)
                if req[0] == self.QUERY_EXTENSION:
                    (n,) = struct.unpack(order + "H", rest[0:2])
                    if rest[4:4 + n] == self.hidden:
                        rest = rest[:4] + b"\0" * n + rest[4 + n:]
                server.sendall(req + rest)
        except (EOFError, OSError):
            for s in (client, server):
                try:
                    s.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
