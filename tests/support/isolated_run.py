"""Runs a command in a home of its own, as the C++ test programs run:

    isolated_run.py PROGRAM [ARGUMENTS...]

HOME and the XDG folders point into a fresh scratch folder that goes when
the command ends, and nothing the user's environment says about the game,
its data, SDL, the GL driver, the fonts or the language reaches the command
or the games it starts (test_environment.txt beside this file lists what is
cleared and set). Exits with the command's status, or ends by the signal
that ended the command. Asked to end, it passes the signal on to the command
once, unless the command had it already (a Ctrl-C from the terminal reaches
both), waits for it and ends as the command did.
"""

import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True

ENVIRONMENT_LIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "test_environment.txt")
# The signals that ask a run to end.
PASSED_ON = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)
# Those, and the command's end.
WATCHED = PASSED_ON + (signal.SIGCHLD,)
# si_code of a signal the kernel sent, as the terminal's keys and hang-ups are (Linux).
SI_KERNEL = 0x80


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
            status = wait_passing_on(command)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if status < 0:
        end_as(-status)
    return status


def wait_passing_on(command):
    """The command's status once it ends; each signal asking this run to end
    reaches the command once meanwhile."""
    while True:
        heard = signal.sigwaitinfo(WATCHED)
        if heard.si_signo != signal.SIGCHLD and not reached_the_command_too(heard, command):
            command.send_signal(heard.si_signo)
        if command.poll() is not None:
            return command.returncode


def reached_the_command_too(heard, command):
    """Whether the kernel sent the signal to this run's whole process group,
    the command among them, as the terminal does with Ctrl-C."""
    if heard.si_code != SI_KERNEL:
        return False
    # A hang-up goes to the session's leader alone.
    if heard.si_signo == signal.SIGHUP and os.getsid(0) == os.getpid():
        return False
    try:
        return os.getpgid(command.pid) == os.getpgrp()
    except ProcessLookupError:
        return True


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
