"""tests/support/isolated_run.py, which runs the Python tests and the fuzz
entries: what the command sees of the environment, and that the run leaves
nothing in the temporary folder however it ends."""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

SUPPORT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support")
ISOLATED_RUN = os.path.join(SUPPORT, "isolated_run.py")
sys.path.insert(0, SUPPORT)

import isolated_run  # noqa: E402

# Writes its process id and environment to the file named first, once it
# waits for a signal; ends with the status given second when it gets one,
# or of the signal when none is given.
WAITER = """
import json, os, signal, sys
if len(sys.argv) > 2:
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, lambda *_: sys.exit(int(sys.argv[2])))
with open(sys.argv[1] + ".tmp", "w") as out:
    json.dump({"pid": os.getpid(), "environment": dict(os.environ)}, out)
os.rename(sys.argv[1] + ".tmp", sys.argv[1])
while True:
    signal.pause()
"""


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    return True


class IsolatedRunTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="isolated-run-test-")
        self.addCleanup(shutil.rmtree, self.folder)
        # The run's own temporary folder, to see what it leaves there.
        self.temporary = os.path.join(self.folder, "tmp")
        os.makedirs(self.temporary)
        self.started = os.path.join(self.folder, "started.json")

    def start(self, environment, *waiter_arguments):
        run = subprocess.Popen([sys.executable, ISOLATED_RUN, sys.executable, "-c", WAITER, self.started]
                               + list(waiter_arguments), env=dict(environment, TMPDIR=self.temporary),
                               stdin=subprocess.DEVNULL)
        self.addCleanup(run.kill)
        deadline = time.monotonic() + 60
        while not os.path.exists(self.started) and run.poll() is None and time.monotonic() < deadline:
            time.sleep(0.01)
        self.assertTrue(os.path.exists(self.started), "the command did not start")
        with open(self.started) as started:
            seen = json.load(started)
        # Whatever happens, no command outlives the test.
        self.addCleanup(lambda: alive(seen["pid"]) and os.kill(seen["pid"], signal.SIGKILL))
        return run, seen

    def test_asked_to_end_it_ends_the_command_and_then_itself_as_the_command_did(self):
        # (the signal, the command's exit status when it handles the signal,
        # the run's status as subprocess gives it)
        cases = [(signal.SIGTERM, None, -signal.SIGTERM), (signal.SIGINT, None, -signal.SIGINT),
                 (signal.SIGHUP, None, -signal.SIGHUP), (signal.SIGTERM, "3", 3)]
        for number, handled, status in cases:
            with self.subTest(signal=signal.Signals(number).name, handled=handled):
                if os.path.exists(self.started):
                    os.remove(self.started)
                run, seen = self.start(os.environ, *([handled] if handled else []))
                run.send_signal(number)
                self.assertEqual(run.wait(timeout=60), status)
                self.assertFalse(alive(seen["pid"]), "the command outlived its run")
                self.assertEqual(os.listdir(self.temporary), [], "the run left its scratch folder")

    def test_the_command_sees_none_of_the_cleared_variables_and_every_setting(self):
        cleared, settings = isolated_run.read_environment_list()
        poisoned = dict(os.environ)
        for _, values in cleared:
            for value in values:
                name, _, text = value.partition("=")
                poisoned[name] = text.replace("{poison}", self.folder)
        run, seen = self.start(poisoned)
        run.terminate()
        run.wait(timeout=60)
        environment = seen["environment"]
        leaked = sorted(name for name in environment if isolated_run.is_cleared(name, cleared)
                        and name not in dict(settings))
        self.assertEqual(leaked, [])
        scratch = os.path.dirname(environment["HOME"])
        self.assertEqual(os.path.dirname(scratch), self.temporary)
        expected = {"{scratch}": scratch, "{temp}": self.temporary, "{uid}": str(os.getuid())}
        for name, value in settings:
            for placeholder, text in expected.items():
                value = value.replace(placeholder, text)
            self.assertEqual(environment.get(name), value, name)


if __name__ == "__main__":
    unittest.main()
