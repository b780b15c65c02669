"""The whole game, headless, driven one command at a time through
game_play_driver (see its source for the commands): one process on a data
home, and the answer to each command. Shared by the online end-to-end test
and the connection benchmark."""

import json
import os
import queue
import subprocess
import threading

LOBBY = 31


class CommandFailed(Exception):
    """A command the game answered with a failure, or did not answer."""


class PlayDriver:
    def __init__(self, driver, resources, home, width, height, ceiling):
        self.home = home
        self.ceiling = ceiling
        self.output = []
        self.process = subprocess.Popen([driver, resources, home, str(width), str(height)], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                        env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
        self.answers = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            self.output.append(line)
            if line.startswith("@@ "):
                self.answers.put(line[3:].rstrip("\n"))
        self.answers.put(None)

    def ask(self, command):
        """The answer's text after "ok"; CommandFailed, with the game's last lines, otherwise."""
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        try:
            answer = self.answers.get(timeout=self.ceiling)
        except queue.Empty:
            answer = None
        if answer is None or not answer.startswith("ok"):
            raise CommandFailed("%s: %s\n%s" % (command, answer, "".join(self.output[-60:])))
        return answer[3:]

    def labels(self):
        return json.loads(self.ask("labels"))

    def me(self):
        return json.loads(self.ask("me"))

    def screens(self):
        return json.loads(self.ask("screens"))

    def close_popups_over_the_lobby(self):
        """The account notice a guest meets, and what else the arrival brings."""
        for _ in range(10):
            screens = self.screens()
            if screens == [LOBBY]:
                return
            labels = self.labels()
            answer = next((text for text in ("Later", "OK", "Close") if text in labels), None)
            if answer is None:
                raise CommandFailed("an unknown popup over the lobby: %s %s" % (screens, labels))
            self.ask("tap " + answer)
            self.ask("wait idle")
        raise CommandFailed("the popups over the lobby do not close: %s" % self.screens())

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.process.stdin.close()
        self.process.stdout.close()

    def quit(self):
        """Ends the game as the platform ends it; its exit status."""
        self.process.stdin.write("quit\n")
        self.process.stdin.flush()
        return self.process.wait(timeout=self.ceiling)
