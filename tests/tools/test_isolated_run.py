"""tests/support/isolated_run.py, which runs the Python tests and the fuzz
entries: what the command sees of the environment, and that the run leaves
nothing in the temporary folder however it ends."""

import fcntl
import io
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import time
import unittest

SUPPORT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support")
ISOLATED_RUN = os.path.join(SUPPORT, "isolated_run.py")
sys.path.insert(0, SUPPORT)

import isolated_run  # noqa: E402

# Writes its process id, its parent's (the run's) and its environment to the
# file named first, once it waits for a signal, and then waits, the signals
# blocked until it asks for one so that none comes unheard. Ends with the
# status given second when it gets one, or of the signal when none is given;
# given "count", counts the SIGINTs it gets until a SIGTERM, a line each in
# the file named third, and ends with the count.
WAITER = """
import json, os, signal, sys
asks = {signal.SIGTERM, signal.SIGINT, signal.SIGHUP}
signal.pthread_sigmask(signal.SIG_BLOCK, asks)
with open(sys.argv[1] + ".tmp", "w") as out:
    json.dump({"pid": os.getpid(), "parent": os.getppid(), "environment": dict(os.environ)}, out)
os.rename(sys.argv[1] + ".tmp", sys.argv[1])
if sys.argv[2:3] == ["count"]:
    interrupts = 0
    while signal.sigwait(asks) == signal.SIGINT:
        interrupts += 1
        with open(sys.argv[3], "a") as heard:
            heard.write("SIGINT\\n")
    sys.exit(interrupts)
number = signal.sigwait(asks)
if len(sys.argv) > 2:
    sys.exit(int(sys.argv[2]))
signal.signal(number, signal.SIG_DFL)
os.kill(os.getpid(), number)
signal.pthread_sigmask(signal.SIG_UNBLOCK, {number})
"""
# How long anything a case waits for may take before the case fails.
PATIENCE = 60
# Starts the run as a job of a shell with job control, which sends the job's
# process group a SIGINT after the first line on the terminal and waits for
# the job after the second, until it ends: a job the shell last saw stopped
# ends a wait at once. The shell takes the terminal it controls jobs on from
# its standard error, and its messages go there; the run's go where the
# shell's did.
SHELL_JOB = ["bash", "-c", 'exec 3>&2 2>&0; set -m; "$@" 2>&3 3>&- & read -r _; kill -INT %1; read -r _; '
             'while :; do wait %1; status=$?; kill -0 %1 2>/dev/null || exit $status; done', "bash"]


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    return True


def state(pid):
    """The process's state letter (T when stopped), or None once it is gone."""
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().rpartition(")")[2].split()[0]
    except (OSError, IndexError):
        return None


def children(pid):
    """The process ids of the process's children."""
    try:
        with open("/proc/%d/task/%d/children" % (pid, pid)) as listed:
            return [int(child) for child in listed.read().split()]
    except OSError:
        return []


def interrupts(heard):
    """The SIGINTs the counting command has heard so far."""
    with open(heard) if os.path.exists(heard) else io.StringIO() as lines:
        return lines.read().count("SIGINT")


def wait_for(condition, what):
    deadline = time.monotonic() + PATIENCE
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError("%s within %d s" % (what, PATIENCE))
        time.sleep(0.01)


class IsolatedRunTest(unittest.TestCase):
    def case_folder(self):
        """A folder of the case's own, with the run's own temporary folder in
        it, to see what the run leaves there."""
        folder = tempfile.mkdtemp(prefix="isolated-run-test-")
        self.addCleanup(shutil.rmtree, folder)
        os.makedirs(os.path.join(folder, "tmp"))
        self.addCleanup(self.kill_command, folder)
        return folder

    def kill_command(self, folder):
        """Whatever happens, no command, nor a run started under another
        program, outlives the test."""
        started = os.path.join(folder, "started.json")
        if os.path.exists(started):
            with open(started) as seen_file:
                seen = json.load(seen_file)
            for pid in (seen["pid"], seen["parent"]):
                if alive(pid):
                    os.kill(pid, signal.SIGKILL)

    def on_a_terminal(self):
        """A terminal of the case's own, its other end, and the options that
        start a process as the leader of a session on it, as a shell runs in
        a terminal window; the caller closes the other end once it started."""
        terminal, tty = os.openpty()
        self.addCleanup(os.close, terminal)
        return terminal, tty, {"stdin": tty, "start_new_session": True,
                               "preexec_fn": lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0)}

    def start(self, folder, environment, *waiter_arguments, under=(), **options):
        """The run, or the program it runs under, and what its command wrote
        once it waits."""
        started = os.path.join(folder, "started.json")
        with open(os.path.join(folder, "errors.txt"), "w") as errors:
            run = subprocess.Popen(list(under) + [sys.executable, ISOLATED_RUN, sys.executable, "-c", WAITER,
                                                  started] + list(waiter_arguments),
                                   env=dict(environment, TMPDIR=os.path.join(folder, "tmp")),
                                   stdin=options.pop("stdin", subprocess.DEVNULL), stderr=errors, **options)
        self.addCleanup(lambda: run.poll() is None and (run.kill(), run.wait()))
        wait_for(lambda: os.path.exists(started) or run.poll() is not None, "the command started")
        self.assertTrue(os.path.exists(started), "the command did not start: %s" % self.errors(folder))
        with open(started) as seen_file:
            seen = json.load(seen_file)
        return run, seen

    def errors(self, folder):
        with open(os.path.join(folder, "errors.txt")) as errors:
            return errors.read()

    def ended(self, run):
        try:
            return run.wait(timeout=PATIENCE)
        except subprocess.TimeoutExpired:
            self.fail("the run did not end within %d s" % PATIENCE)

    def assertEndedClean(self, folder, seen):
        self.assertFalse(alive(seen["pid"]), "the command outlived its run")
        self.assertEqual(os.listdir(os.path.join(folder, "tmp")), [], "the run left its scratch folder")
        self.assertEqual(self.errors(folder), "")

    def test_asked_to_end_it_ends_the_command_and_then_itself_as_the_command_did(self):
        # (the signal, the command's exit status when it handles the signal,
        # the run's status as subprocess gives it)
        cases = [(signal.SIGTERM, None, -signal.SIGTERM), (signal.SIGINT, None, -signal.SIGINT),
                 (signal.SIGHUP, None, -signal.SIGHUP), (signal.SIGTERM, "3", 3)]
        for number, handled, status in cases:
            with self.subTest(signal=signal.Signals(number).name, handled=handled):
                folder = self.case_folder()
                run, seen = self.start(folder, os.environ, *([handled] if handled else []))
                run.send_signal(number)
                self.assertEqual(self.ended(run), status)
                self.assertEndedClean(folder, seen)

    def test_asked_to_end_before_the_command_starts_it_ends_so_without_starting_it(self):
        folder = self.case_folder()

        def asked_already():
            # Blocked, the request waits in the run as it starts.
            signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM})
            os.kill(os.getpid(), signal.SIGTERM)

        with open(os.path.join(folder, "errors.txt"), "w") as errors:
            run = subprocess.Popen([sys.executable, ISOLATED_RUN, sys.executable, "-c", WAITER,
                                    os.path.join(folder, "started.json")],
                                   env=dict(os.environ, TMPDIR=os.path.join(folder, "tmp")),
                                   stdin=subprocess.DEVNULL, stderr=errors, preexec_fn=asked_already)
        self.addCleanup(lambda: run.poll() is None and (run.kill(), run.wait()))
        self.assertEqual(self.ended(run), -signal.SIGTERM)
        self.assertEqual(sorted(os.listdir(folder)), ["errors.txt", "tmp"], "the command started")
        self.assertEqual(os.listdir(os.path.join(folder, "tmp")), [], "the run left its scratch folder")
        self.assertEqual(self.errors(folder), "")

    def test_a_command_ended_by_a_signal_ends_the_run_by_the_same_signal(self):
        # SIGKILL is one that the run itself can neither catch nor set back.
        for number in (signal.SIGKILL, signal.SIGTERM, signal.SIGABRT):
            with self.subTest(signal=signal.Signals(number).name):
                folder = self.case_folder()
                run, seen = self.start(folder, os.environ)
                os.kill(seen["pid"], number)
                self.assertEqual(self.ended(run), -number)
                self.assertEndedClean(folder, seen)

    def test_a_ctrl_c_at_the_terminal_reaches_the_command_once(self):
        # The run leads a session on a terminal of its own, the command in its
        # process group, as when started from a shell.
        folder = self.case_folder()
        heard = os.path.join(folder, "heard.txt")
        terminal, tty, options = self.on_a_terminal()
        try:
            run, seen = self.start(folder, os.environ, "count", heard, **options)
        finally:
            os.close(tty)
        self.assertEqual(os.tcgetpgrp(terminal), run.pid, "the run is the terminal's foreground")
        self.assertEqual(os.getpgid(seen["pid"]), run.pid)

        # The run is stopped while the command takes the Ctrl-C, so that a
        # second SIGINT, if the run passed it on, comes after the first is
        # heard and is counted apart.
        os.kill(run.pid, signal.SIGSTOP)
        os.waitid(os.P_PID, run.pid, os.WSTOPPED)
        os.write(terminal, b"\x03")
        wait_for(lambda: interrupts(heard) > 0, "the command heard the Ctrl-C")
        # The run takes its SIGINT before the SIGTERM, the lower number first;
        # the SIGTERM ends the command's count.
        os.kill(run.pid, signal.SIGTERM)
        os.kill(run.pid, signal.SIGCONT)
        self.assertEqual(self.ended(run), 1, "the SIGINTs the command heard")
        self.assertEndedClean(folder, seen)

    def test_a_signal_to_the_runs_group_or_to_the_run_alone_reaches_the_command_once(self):
        def kill_the_group(under, run, terminal):
            os.killpg(run, signal.SIGINT)

        def time_out(under, run, terminal):
            # What timeout does when its time runs out.
            os.kill(under.pid, signal.SIGALRM)

        def kill_the_job(under, run, terminal):
            os.write(terminal, b"\n")

        def kill_the_run(under, run, terminal):
            os.kill(run, signal.SIGINT)

        # (the case, what the run is started under, whether on a terminal, how
        # the SIGINT is sent, whether it reaches the command's group itself)
        cases = [("kill -INT -PGID", [], False, kill_the_group, True),
                 ("timeout -s INT", ["timeout", "--preserve-status", "-s", "INT", "1d"], False, time_out, True),
                 ("a shell's job kill", SHELL_JOB, True, kill_the_job, True),
                 ("kill -INT of the run alone", [], False, kill_the_run, False)]
        for name, under, on_a_terminal, send, to_the_group in cases:
            with self.subTest(name):
                folder = self.case_folder()
                heard = os.path.join(folder, "heard.txt")
                terminal, tty, options = self.on_a_terminal() if on_a_terminal else (None, None, {"process_group": 0})
                try:
                    started, seen = self.start(folder, os.environ, "count", heard, under=under, **options)
                finally:
                    if tty is not None:
                        os.close(tty)
                run = seen["parent"]
                self.assertEqual(os.getpgid(seen["pid"]), os.getpgid(run), "the command is in the run's group")
                # The run's witness comes right after the command: a signal to
                # the group before it is passed on, as one to the run alone.
                wait_for(lambda: len(children(run)) == 2, "the run's witness in place")
                # As with the Ctrl-C: the run stands still while the command
                # takes a signal sent to the group (timeout wakes it right
                # after its signals, as it does for a stopped command).
                os.kill(run, signal.SIGSTOP)
                wait_for(lambda: state(run) == "T", "the run stopped")
                send(started, run, terminal)
                if to_the_group:
                    wait_for(lambda: interrupts(heard) > 0, "the command heard the signal")
                os.kill(run, signal.SIGTERM)
                os.kill(run, signal.SIGCONT)
                if on_a_terminal:
                    os.write(terminal, b"\n")
                self.assertEqual(self.ended(started), 1, "the SIGINTs the command heard")
                self.assertEndedClean(folder, seen)

    def test_the_command_sees_none_of_the_cleared_variables_and_every_setting(self):
        folder = self.case_folder()
        cleared, settings = isolated_run.read_environment_list()
        poisoned = dict(os.environ)
        for _, values in cleared:
            for value in values:
                name, _, text = value.partition("=")
                poisoned[name] = text.replace("{poison}", folder)
        run, seen = self.start(folder, poisoned)
        run.terminate()
        self.ended(run)
        environment = seen["environment"]
        leaked = sorted(name for name in environment if isolated_run.is_cleared(name, cleared)
                        and name not in dict(settings))
        self.assertEqual(leaked, [])
        scratch = os.path.dirname(environment["HOME"])
        temporary = os.path.join(folder, "tmp")
        self.assertEqual(os.path.dirname(scratch), temporary)
        expected = {"{scratch}": scratch, "{temp}": temporary, "{uid}": str(os.getuid())}
        for name, value in settings:
            for placeholder, text in expected.items():
                value = value.replace(placeholder, text)
            self.assertEqual(environment.get(name), value, name)


if __name__ == "__main__":
    unittest.main()
