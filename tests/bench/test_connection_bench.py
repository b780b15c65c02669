"""The connection benchmark's delaying proxy: a connection counts once it
carries a request; a bare connect, as the lobby's reachability probe makes,
counts as a probe."""

import os
import socket
import socketserver
import sys
import threading
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.environ.get("BENCH_DIR", os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                             "..", "..", "bench")))
import connection_bench  # noqa: E402


class Echo(socketserver.BaseRequestHandler):
    def handle(self):
        while True:
            data = self.request.recv(65536)
            if not data:
                return
            self.request.sendall(data)


class DelayingProxyTest(unittest.TestCase):
    def setUp(self):
        self.server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), Echo)
        self.server.daemon_threads = True
        threading.Thread(target=self.server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True).start()
        self.addCleanup(self.server.server_close)
        self.addCleanup(self.server.shutdown)
        self.proxy = connection_bench.DelayingProxy(0.0)
        self.proxy.target_port = self.server.server_address[1]
        self.addCleanup(self.proxy.stop)

    def wait_for_counts(self, connections, probes):
        with self.proxy.counted:
            self.proxy.counted.wait_for(
                lambda: (self.proxy.connections, self.proxy.probes) == (connections, probes), timeout=30)
            return self.proxy.connections, self.proxy.probes

    def test_only_connections_that_carry_a_request_count_and_bare_connects_are_probes(self):
        for _ in range(2):
            socket.create_connection(("127.0.0.1", self.proxy.port), timeout=10).close()
        self.assertEqual(self.wait_for_counts(0, 2), (0, 2))

        with socket.create_connection(("127.0.0.1", self.proxy.port), timeout=10) as client:
            for request in (b"GET /first HTTP/1.1\r\n\r\n", b"GET /second HTTP/1.1\r\n\r\n"):
                client.sendall(request)
                echoed = b""
                while len(echoed) < len(request):
                    echoed += client.recv(65536)
                self.assertEqual(echoed, request)
            self.assertEqual(self.wait_for_counts(1, 2), (1, 2), "counted once it carried its first request")
        socket.create_connection(("127.0.0.1", self.proxy.port), timeout=10).close()
        self.assertEqual(self.wait_for_counts(1, 3), (1, 3))


if __name__ == "__main__":
    unittest.main()
