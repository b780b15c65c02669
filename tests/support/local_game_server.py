"""tools/game_server.py started on 127.0.0.1 with its database, log and data
home in a folder; the settings lines it printed, its port, its tables and the
requests it logged. Shared by the online end-to-end test and the connection
benchmark."""

import os
import queue
import re
import signal
import sqlite3
import subprocess
import sys
import threading
import time

SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "game_server.py")
# How long the server may take to print its settings: far past any start,
# so that only a server that would never get there meets it.
START_SECONDS = 120


class LocalGameServer:
    def __init__(self, folder, social=(), port=0, options=()):
        self.db = os.path.join(folder, "server.sqlite")
        self.log_path = os.path.join(folder, "server.log")
        port_file = os.path.join(folder, "server.port")
        command = [sys.executable, SERVER, "--db", self.db, "--port", str(port), "--port-file", port_file]
        command += list(options)
        for path in social:
            command += ["--social", path]
        self.log = open(self.log_path, "w", encoding="utf-8")
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=self.log, text=True,
                                        env=dict(os.environ, RUNNER_DATA_DIR=folder))
        printed = queue.Queue()
        self.reader = threading.Thread(target=self._read, args=(printed,), daemon=True)
        self.reader.start()
        lines = []
        deadline = time.monotonic() + START_SECONDS
        while not lines or not lines[-1].startswith("push_server_url"):
            try:
                line = printed.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                # One that would never start is ended, and found not started.
                self.process.kill()
                lines = []
                break
            if line is None:
                break
            lines.append(line.strip())
        # Empty, and no port, when the server did not start.
        self.settings = "\n".join(line for line in lines if not line.startswith("#")) + "\n"
        self.port = None
        if lines and os.path.exists(port_file):
            with open(port_file, encoding="ascii") as source:
                self.port = int(source.read())

    def _read(self, printed):
        for line in self.process.stdout:
            printed.put(line)
        printed.put(None)

    def rows(self, query, *args):
        with sqlite3.connect(self.db) as db:
            return db.execute(query, args).fetchall()

    def requests(self):
        """The method and path of each request answered so far, in order; the
        server logs them when started with --verbose."""
        with open(self.log_path, encoding="utf-8") as source:
            return re.findall(r'"(GET|POST) (\S+) HTTP/', source.read())

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        # The reader has met the end of the output by now.
        self.reader.join(timeout=30)
        self.process.stdout.close()
        self.log.close()
