"""Runs a few of the suite's tests as a player who plays online would: with a
home whose settings.ini names a game server, and every variable that
tests/support/test_environment.txt clears set to what no test expects. They
must pass as they do anywhere else, and leave that home, its folders and the
checkout as they were; and a test program and a Python test must see none of
those values.

    check_test_isolation.py ROOT GAME_APP_TESTS APP_LINUX_TESTS SELFTESTS

ROOT is the checkout; the programs are the game app's and the Linux app's
test programs (the second starts the game itself) and the test support's own.
"""

import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))

import isolated_run  # noqa: E402

# No server listens on the discard port: a test that took it would fail.
SERVER_LINES = "".join("%s = http://127.0.0.1:9/\n" % name for name in (
    "game_server_url", "notice_server_url", "notice_storage_url", "push_server_url", "file_server_url",
    "module_server_url"))
# Where a program the check starts writes the environment it sees.
REPORT_VARIABLE = "SCRATCH_HOME_TEST_REPORT"
# How long the runs may take together: far past what they take, so that
# only one that would never end meets it.
RUN_SECONDS = 900


def poisoned_values(poison):
    """The list's values for the check, by name, with {poison} in place; an
    error when a cleared entry has none or one it does not clear."""
    values = {}
    cleared, _ = isolated_run.read_environment_list()
    for entry, settings in cleared:
        if not settings:
            raise ValueError("%s: \"clear %s\" has no value to check it with" % (isolated_run.ENVIRONMENT_LIST, entry))
        for setting in settings:
            name, _, value = setting.partition("=")
            if not isolated_run.is_cleared(name, [(entry, [])]):
                raise ValueError("%s: %s is not cleared by \"clear %s\"" % (isolated_run.ENVIRONMENT_LIST, name, entry))
            values[name] = value.replace("{poison}", poison)
    return values


def poisoned_environment(poison, values):
    """The environment with a player's online home and hostile settings."""
    for value in values.values():
        if value.endswith("/"):
            os.makedirs(value, exist_ok=True)
    for data_home in (os.path.join(values["HOME"], ".local", "share", "runner"),
                      os.path.join(values["XDG_DATA_HOME"], "runner"), values["RUNNER_DATA_DIR"]):
        os.makedirs(data_home, exist_ok=True)
        with open(os.path.join(data_home, "settings.ini"), "w") as settings:
            settings.write(SERVER_LINES)
    # The tests keep the checkout free of bytecode themselves.
    environment = {name: value for name, value in os.environ.items() if name != "PYTHONDONTWRITEBYTECODE"}
    environment.update(values)
    return environment


def snapshot(folder):
    """Every file and folder under folder with what it holds."""
    entries = {}
    for path, folders, files in os.walk(folder):
        for name in folders:
            entries[os.path.relpath(os.path.join(path, name), folder)] = "folder"
        for name in files:
            full = os.path.join(path, name)
            with open(full, "rb") as content:
                entries[os.path.relpath(full, folder)] = hashlib.sha256(content.read()).hexdigest()
    return entries


def bytecode(root):
    """The bytecode folders in the checkout, outside the build folders."""
    found = set()
    for path, folders, _ in os.walk(root):
        folders[:] = [name for name in folders if name not in (".git", "build") and not name.startswith("build-")]
        found.update(os.path.relpath(os.path.join(path, name), root) for name in folders if name == "__pycache__")
    return found


def reported_environment(report):
    """The environment a program wrote, one NAME=value a line; None when it wrote none."""
    if not os.path.exists(report):
        return None
    with open(report, encoding="utf-8", errors="replace") as lines:
        return dict(line.rstrip("\n").partition("=")[::2] for line in lines if "=" in line)


def main(arguments):
    if len(arguments) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root, game_app_tests, app_linux_tests, selftests = (os.path.abspath(argument) for argument in arguments)
    tools_tests = os.path.join(root, "tests", "tools")
    isolated = [sys.executable, isolated_run.__file__]
    reports = tempfile.mkdtemp(prefix="isolation-reports-")
    seen = {"a test program": os.path.join(reports, "test-program"), "a Python test": os.path.join(reports, "python")}
    runs = [
        # Failed whenever the player's settings named a server.
        ("the game app's tests", [game_app_tests, "--gtest_filter=DirectStartTest.*:GameHooksTest.*"],
         os.path.dirname(game_app_tests), {}),
        # The game started by a test finds no server and reaches the lobby offline.
        ("a started game", [app_linux_tests, "--gtest_filter=GameLaunchTest.TheFirstStart*"],
         os.path.dirname(app_linux_tests), {}),
        # A Python test as CTest starts it.
        ("a Python test", isolated + [sys.executable, "-m", "unittest", "test_game_server_wire"], tools_tests,
         {"GAME_SERVER_TOOLS_DIR": os.path.join(root, "tools")}),
        # What each sees of the environment.
        ("the environment of a test program", [selftests, "--gtest_filter=ScratchHomeTest.ReportsItsEnvironment"],
         os.path.dirname(selftests), {REPORT_VARIABLE: seen["a test program"]}),
        ("the environment of a Python test",
         isolated + [sys.executable, "-c", "import os, sys\nwith open(sys.argv[1], 'w') as out:\n"
                     "    out.writelines('%s=%s\\n' % item for item in os.environ.items())", seen["a Python test"]],
         tools_tests, {}),
    ]
    poison = tempfile.mkdtemp(prefix="poisoned-home-")
    try:
        values = poisoned_values(poison)
        environment = poisoned_environment(poison, values)
        before = snapshot(poison)
        bytecode_before = bytecode(root)
        started = [(what, subprocess.Popen(command, cwd=folder, env=dict(environment, **extra),
                                           stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                           stderr=subprocess.STDOUT, text=True))
                   for what, command, folder, extra in runs]
        failed = []
        deadline = time.monotonic() + RUN_SECONDS
        for what, process in started:
            try:
                output, _ = process.communicate(timeout=max(0.0, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                # Asked first: a test program removes its scratch folder as it ends.
                process.terminate()
                try:
                    output, _ = process.communicate(timeout=30)
                except subprocess.TimeoutExpired:
                    process.kill()
                    output, _ = process.communicate()
                failed.append(what)
                print("%s did not end within %d s under the poisoned home:\n%s" % (what, RUN_SECONDS, output))
                continue
            if process.returncode != 0:
                failed.append(what)
                print("%s failed (%d) under the poisoned home:\n%s" % (what, process.returncode, output))
        for who, report in seen.items():
            reported = reported_environment(report)
            if reported is None:
                failed.append("what %s sees" % who)
                print("%s wrote no report of its environment" % who)
                continue
            leaked = sorted(name for name, value in values.items() if reported.get(name) == value)
            if leaked:
                failed.append("what %s sees" % who)
                print("%s saw the poisoned %s" % (who, ", ".join(leaked)))
        after = snapshot(poison)
        changed = sorted(name for name in set(before) | set(after) if before.get(name) != after.get(name))
        if changed:
            failed.append("the poisoned home")
            print("written in the poisoned home and folders: %s" % ", ".join(changed))
        written = sorted(bytecode(root) - bytecode_before)
        if written:
            failed.append("the checkout")
            print("bytecode written in the checkout: %s" % ", ".join(written))
    finally:
        shutil.rmtree(poison, ignore_errors=True)
        shutil.rmtree(reports, ignore_errors=True)
    checks = len(runs) + len(seen) + 2
    print("isolation: %d of %d checks held" % (checks - len(failed), checks))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
