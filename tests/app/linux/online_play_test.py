"""The online game played end to end: the real game (headless, driven by
game_play_driver one command at a time) against the local game server in a
scratch folder. What the screens show is read from their labels and pixels;
what the server keeps is read from its database.

    PLAY_DRIVER=.../game_play_driver GE_RESOURCE_ROOT=.../resources python3 -m unittest online_play_test
"""

import json
import os
import queue
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")
SERVER = os.path.join(ROOT, "tools", "game_server.py")
DRIVER = os.environ.get("PLAY_DRIVER", "")
RESOURCES = os.environ.get("GE_RESOURCE_ROOT", "")
# Generous: every wait ends on a condition, this only bounds a broken run.
ANSWER_CEILING = 600
WIDTH, HEIGHT = 568, 320


class LocalServer:
    """tools/game_server.py in a folder of its own; stopped by the test's cleanup."""

    def __init__(self, test, folder, social=()):
        self.db = os.path.join(folder, "server.sqlite")
        port_file = os.path.join(folder, "port")
        command = [sys.executable, SERVER, "--db", self.db, "--port-file", port_file]
        for path in social:
            command += ["--social", path]
        self.log = open(os.path.join(folder, "server.log"), "w", encoding="utf-8")
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=self.log, text=True,
                                        env=dict(os.environ, RUNNER_DATA_DIR=folder))
        test.addCleanup(self.stop)
        lines = []
        for line in self.process.stdout:
            lines.append(line.strip())
            if line.startswith("push_server_url"):
                break
        self.settings = "\n".join(line for line in lines if not line.startswith("#")) + "\n"
        test.assertIn("game_server_url = http://127.0.0.1:", self.settings, "the server did not start")

    def rows(self, query, *args):
        with sqlite3.connect(self.db) as db:
            return db.execute(query, args).fetchall()

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process.stdout.close()
        self.log.close()


class Game:
    """One game process on a data home; every command waits for its answer."""

    def __init__(self, test, home):
        self.test = test
        self.home = home
        self.output = []
        self.process = subprocess.Popen([DRIVER, RESOURCES, home, str(WIDTH), str(HEIGHT)], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                        env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
        self.answers = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        test.addCleanup(self.kill)

    def _read(self):
        for line in self.process.stdout:
            self.output.append(line)
            if line.startswith("@@ "):
                self.answers.put(line[3:].rstrip("\n"))
        self.answers.put(None)

    def ask(self, command):
        """The answer's text after "ok"; a failed command fails the test."""
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        try:
            answer = self.answers.get(timeout=ANSWER_CEILING)
        except queue.Empty:
            answer = None
        if answer is None or not answer.startswith("ok"):
            self.test.fail("%s: %s\n%s" % (command, answer, "".join(self.output[-60:])))
        return answer[3:]

    def labels(self):
        return json.loads(self.ask("labels"))

    def me(self):
        return json.loads(self.ask("me"))

    def screens(self):
        return json.loads(self.ask("screens"))

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.process.stdin.close()

    def quit(self):
        self.process.stdin.write("quit\n")
        self.process.stdin.flush()
        self.test.assertEqual(self.process.wait(timeout=ANSWER_CEILING), 0)


@unittest.skipUnless(DRIVER and RESOURCES, "PLAY_DRIVER and GE_RESOURCE_ROOT name the driver and the resources")
class OnlinePlayTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="online-play-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def home(self, name, settings, social=None):
        home = os.path.join(self.folder, name)
        os.makedirs(home, exist_ok=True)
        with open(os.path.join(home, "settings.ini"), "w", encoding="utf-8") as out:
            out.write(settings)
        if social is not None:
            with open(os.path.join(home, "SocialNetwork.json"), "w", encoding="utf-8") as out:
                json.dump(social, out)
        return home


if __name__ == "__main__":
    unittest.main()
