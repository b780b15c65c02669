"""Runs a command in a home of its own, as the C++ test programs run:

    isolated_run.py PROGRAM [ARGUMENTS...]

HOME and the XDG folders point into a fresh scratch folder that goes when
the command ends, and nothing the user's environment says about the game,
its data, SDL, the GL driver, the fonts or the language reaches the command
or the games it starts (test_environment.txt beside this file lists what is
cleared and set). Exits with the command's status; asked to end, it passes
the signal on to the command, waits for it and ends as the command did.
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
    command = None
    asked = []

    def pass_on(number, _frame):
        asked.append(number)
        if command is not None:
            command.send_signal(number)

    for number in PASSED_ON:
        signal.signal(number, pass_on)
    scratch = tempfile.mkdtemp(prefix="runner-test-home-")
    try:
        environment = isolated_environment(os.environ, scratch)
        os.makedirs(environment["HOME"])
        try:
            command = subprocess.Popen(arguments, env=environment)
        except OSError as error:
            print("isolated_run: cannot start %s: %s" % (arguments[0], error), file=sys.stderr)
            return 127
        # Asked before the command was there to hear it.
        for number in asked:
            command.send_signal(number)
        status = command.wait()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if status < 0:
        # Ended by a signal, the command; so does this run, for whoever waits
        # on it, with no core file of its own.
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        signal.signal(-status, signal.SIG_DFL)
        os.kill(os.getpid(), -status)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
