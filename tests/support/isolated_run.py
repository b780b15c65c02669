"""Runs a command in a home of its own, as the C++ test programs run:

    isolated_run.py PROGRAM [ARGUMENTS...]

HOME and the XDG folders point into a fresh scratch folder that goes when
the command ends, and nothing the user's environment says about the game,
its data, SDL, the GL driver, the fonts or the language reaches the command
or the games it starts (test_environment.txt beside this file lists what is
cleared and set). Exits with the command's status, or ends by the signal
that ended the command. Asked to end, it passes the signal on to the command
once, unless the command had it already, waits for it and ends as the command
did. The command runs in this run's process group, so a signal to the whole
group reaches it too, whoever sent it: a Ctrl-C from the terminal, `kill -INT
-PGID`, a shell's job kill, `timeout` (which signals the run and then its
group); one sent to the run alone is passed on.
"""

import os
import resource
import shutil
import select
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True

ENVIRONMENT_LIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "test_environment.txt")
# The signals that ask a run to end.
PASSED_ON = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)
# Those, and the command's end.
WATCHED = PASSED_ON + (signal.SIGCHLD,)
# si_code of a signal the kernel sent, as the terminal's keys and hang-ups are (Linux).
SI_KERNEL = 0x80
# si_code of a signal that kill() sent, to one process or to a whole group alike.
SI_USER = 0
# How long a sender that keeps running is waited for before its signal is
# judged on what the group had by then, and how long the witness may take to
# answer.
SENDER_PATIENCE = 2.0
WITNESS_PATIENCE = 10.0


def read_environment_list(path=ENVIRONMENT_LIST):
    """The list's cleared names and prefixes ("NAME*"), each with the values
    the isolation check sets it to ("NAME=value"), and its settings as
    (name, value) pairs."""
    cleared = []
    settings = []
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            text = line.rstrip("\n")
            if not text or text.startswith("#"):
                continue
            if text[0].isspace() and cleared:
                cleared[-1][1].append(text.strip())
                continue
            keyword, _, entry = text.partition(" ")
            name, equals, value = entry.partition("=")
            if keyword == "clear" and entry:
                cleared.append((entry, []))
            elif keyword == "set" and name and equals:
                settings.append((name, value))
            else:
                raise ValueError("%s: cannot read the line %r" % (path, text))
    return cleared, settings


def is_cleared(name, cleared):
    """Whether the list's cleared entries take the variable out."""
    return any(name.startswith(entry[:-1]) if entry.endswith("*") else name == entry for entry, _ in cleared)


def isolated_environment(environment, scratch):
    """The environment with the user's settings taken out and the home moved to scratch."""
    cleared, settings = read_environment_list()
    clean = {name: value for name, value in environment.items() if not is_cleared(name, cleared)}
    places = {"{scratch}": scratch, "{temp}": tempfile.gettempdir(), "{uid}": str(os.getuid())}
    for name, value in settings:
        for placeholder, text in places.items():
            value = value.replace(placeholder, text)
        clean[name] = value
    return clean


def main(arguments):
    if not arguments:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    # Blocked, each signal waits until the loop below asks for it: none can
    # come between a look and a wait and go unheard.
    given_mask = signal.pthread_sigmask(signal.SIG_BLOCK, WATCHED)
    scratch = tempfile.mkdtemp(prefix="runner-test-home-")
    try:
        environment = isolated_environment(os.environ, scratch)
        os.makedirs(environment["HOME"])
        if signal.sigpending() & set(PASSED_ON):
            # Asked to end before there was a command to start.
            status = -signal.sigtimedwait(PASSED_ON, 0).si_signo
        else:
            try:
                command = subprocess.Popen(arguments, env=environment,
                                           preexec_fn=lambda: signal.pthread_sigmask(signal.SIG_SETMASK, given_mask))
            except OSError as error:
                print("isolated_run: cannot start %s: %s" % (arguments[0], error), file=sys.stderr)
                return 127
            # After the command, so that whatever the witness gets reached the
            # command too; a signal to the group in between is passed on, and
            # heard twice, rather than lost.
            with GroupWitness() as witness:
                status = wait_passing_on(command, witness)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if status < 0:
        end_as(-status)
    return status


def wait_passing_on(command, witness):
    """The command's status once it ends; each signal asking this run to end
    reaches the command once meanwhile."""
    while True:
        heard = signal.sigwaitinfo(WATCHED)
        while heard is not None and heard.si_signo != signal.SIGCHLD:
            if not reached_the_command_too(heard, command, witness):
                command.send_signal(heard.si_signo)
                break
            # A copy of the same signal from the same sender that this run
            # still holds came with it (timeout signals the run and then its
            # group): it is no other request. Another sender's is judged anew.
            copy = signal.sigtimedwait({heard.si_signo}, 0)
            heard = None if copy is None or sender(copy) == sender(heard) else copy
        if command.poll() is not None:
            return command.returncode


def reached_the_command_too(heard, command, witness):
    """Whether the signal went to this run's whole process group, the command
    among them."""
    try:
        if os.getpgid(command.pid) != os.getpgrp():
            return False
    except ProcessLookupError:
        return True
    if heard.si_code == SI_KERNEL:
        # The terminal's keys reach its foreground group; a hang-up goes to
        # the session's leader alone.
        return not (heard.si_signo == signal.SIGHUP and os.getsid(0) == os.getpid())
    if heard.si_code != SI_USER:
        # sigqueue() and tgkill() name one process.
        return False
    # kill() gives a group's members the same siginfo as a process it names
    # alone: the witness, in the group, tells. A sender may go on to signal
    # the group right after the run, so its sending is over first.
    wait_until_settled(heard.si_pid)
    return (heard.si_signo, heard.si_pid) in witness.heard()


def sender(heard):
    return heard.si_code, heard.si_pid


def wait_until_settled(pid):
    """Waits, SENDER_PATIENCE at most, until none of the process's threads
    runs: then every signal of what it was doing has been sent."""
    deadline = time.monotonic() + SENDER_PATIENCE
    while pid > 0 and pid != os.getpid() and running(pid) and time.monotonic() < deadline:
        time.sleep(0.001)


def running(pid):
    try:
        for thread in os.listdir("/proc/%d/task" % pid):
            with open("/proc/%d/task/%s/stat" % (pid, thread)) as stat:
                # The state follows the name, which may hold any character.
                if stat.read().rpartition(")")[2].split()[0] in ("R", "D"):
                    return True
    except (OSError, IndexError):
        return False
    return False


class GroupWitness:
    """A process in this run's process group that holds the signals asking
    a run to end until asked what it got, so that the run can tell a signal
    sent to the whole group from one sent to the run alone."""

    def __init__(self):
        queries, self.queries = os.pipe()
        self.answers, answers = os.pipe()
        self.pid = os.fork()
        if self.pid == 0:
            try:
                os.close(self.queries)
                os.close(self.answers)
                self.serve(queries, answers)
            finally:
                os._exit(0)
        os.close(queries)
        os.close(answers)

    @staticmethod
    def serve(queries, answers):
        # Holds none of the caller's files, which it may be waiting to see closed.
        quiet = os.open(os.devnull, os.O_RDWR)
        for number in (0, 1, 2):
            os.dup2(quiet, number)
        for low, high in ((3, min(queries, answers)), (min(queries, answers) + 1, max(queries, answers)),
                          (max(queries, answers) + 1, os.sysconf("SC_OPEN_MAX"))):
            os.closerange(low, high)
        # The signals stay blocked, as the run had them, and wait here.
        while os.read(queries, 1):
            heard = []
            while True:
                info = signal.sigtimedwait(PASSED_ON, 0)
                if info is None:
                    break
                if info.si_code == SI_USER:
                    heard.append("%d:%d" % (info.si_signo, info.si_pid))
            os.write(answers, (" ".join(heard) + "\n").encode())

    def heard(self):
        """The (signal, sender) pairs sent by kill() to the group since the
        last question; none when the witness does not answer."""
        answer = b""
        try:
            os.write(self.queries, b"?")
            deadline = time.monotonic() + WITNESS_PATIENCE
            ready = select.poll()
            ready.register(self.answers, select.POLLIN)
            while not answer.endswith(b"\n"):
                if not ready.poll(max(0, deadline - time.monotonic()) * 1000):
                    return set()
                part = os.read(self.answers, 256)
                if not part:
                    return set()
                answer += part
        except OSError:
            return set()
        return {tuple(int(number) for number in pair.split(":")) for pair in answer.decode().split()}

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        os.close(self.queries)
        os.close(self.answers)
        os.kill(self.pid, signal.SIGKILL)
        os.waitpid(self.pid, 0)


def end_as(number):
    """Ends this run by the signal that ended the command, for whoever waits
    on it, with no core file of its own."""
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
    if number not in (signal.SIGKILL, signal.SIGSTOP):
        signal.signal(number, signal.SIG_DFL)
    os.kill(os.getpid(), number)
    signal.pthread_sigmask(signal.SIG_UNBLOCK, {number})
    # Still here: the signal's default is not to end a process.
    sys.exit(128 + number)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
