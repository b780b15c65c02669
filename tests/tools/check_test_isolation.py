"""Runs a few of the suite's tests as a player who plays online would: with a
home whose settings.ini names a game server, and the game's, SDL's, the GL
driver's and the XDG folders' variables all set to what no test expects.
They must pass as they do anywhere else, and leave that home, its folders and
the checkout as they were.

    check_test_isolation.py ROOT GAME_APP_TESTS APP_LINUX_TESTS

ROOT is the checkout; the two programs are the game app's and the Linux app's
test programs (the second starts the game itself).
"""

import hashlib
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True

# No server listens on the discard port: a test that took it would fail.
SERVER_LINES = "".join("%s = http://127.0.0.1:9/\n" % name for name in (
    "game_server_url", "notice_server_url", "notice_storage_url", "push_server_url", "file_server_url",
    "module_server_url"))


def poisoned_environment(poison):
    """The environment with a player's online home and hostile settings."""
    home = os.path.join(poison, "home")
    folders = {
        "HOME": home,
        "XDG_DATA_HOME": os.path.join(poison, "xdg-data"),
        "XDG_CONFIG_HOME": os.path.join(poison, "xdg-config"),
        "XDG_CACHE_HOME": os.path.join(poison, "xdg-cache"),
        "XDG_STATE_HOME": os.path.join(poison, "xdg-state"),
        "XDG_RUNTIME_DIR": os.path.join(poison, "xdg-runtime"),
        "RUNNER_DATA_DIR": os.path.join(poison, "runner-data"),
    }
    for data_home in (os.path.join(home, ".local", "share", "runner"),
                      os.path.join(folders["XDG_DATA_HOME"], "runner"), folders["RUNNER_DATA_DIR"]):
        os.makedirs(data_home)
        with open(os.path.join(data_home, "settings.ini"), "w") as settings:
            settings.write(SERVER_LINES)
    for folder in folders.values():
        os.makedirs(folder, exist_ok=True)
    environment = {name: value for name, value in os.environ.items()
                   if name not in ("GE_TEST_SCRATCH", "PYTHONDONTWRITEBYTECODE")}
    environment.update(folders)
    environment.update({
        "RUNNER_RESOURCES": os.path.join(poison, "no-resources"),
        "RUNNER_EDITION": "no-such-edition",
        "RUNNER_DEBUG_LOG": "1",
        "RUNNER_GAME_SERVER_URL": "http://127.0.0.1:9/",
        "RUNNER_PAYLOAD_KEY": "short",
        "SDL_AUDIODRIVER": "no-such-driver",
        "SDL_VIDEODRIVER": "no-such-driver",
        "LP_NUM_THREADS": "not-a-number",
        "LANGUAGE": "ko",
    })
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


def main(arguments):
    if len(arguments) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root, game_app_tests, app_linux_tests = (os.path.abspath(argument) for argument in arguments)
    tools_tests = os.path.join(root, "tests", "tools")
    runs = [
        # Failed whenever the player's settings named a server.
        ("the game app's tests", [game_app_tests, "--gtest_filter=DirectStartTest.*:GameHooksTest.*"],
         os.path.dirname(game_app_tests), {}),
        # The game started by a test finds no server and reaches the lobby offline.
        ("a started game", [app_linux_tests, "--gtest_filter=GameLaunchTest.TheFirstStart*"],
         os.path.dirname(app_linux_tests), {}),
        # A Python test as CTest starts it.
        ("a Python test", [sys.executable, os.path.join(root, "tests", "support", "isolated_run.py"), sys.executable,
                           "-m", "unittest", "test_game_server_wire"], tools_tests,
         {"GAME_SERVER_TOOLS_DIR": os.path.join(root, "tools")}),
    ]
    poison = tempfile.mkdtemp(prefix="poisoned-home-")
    try:
        environment = poisoned_environment(poison)
        before = snapshot(poison)
        bytecode_before = bytecode(root)
        started = [(what, subprocess.Popen(command, cwd=folder, env=dict(environment, **extra),
                                           stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                           stderr=subprocess.STDOUT, text=True))
                   for what, command, folder, extra in runs]
        failed = []
        for what, process in started:
            output, _ = process.communicate()
            if process.returncode != 0:
                failed.append(what)
                print("%s failed (%d) under the poisoned home:\n%s" % (what, process.returncode, output))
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
    print("isolation: %d of %d checks held" % (len(runs) + 2 - len(failed), len(runs) + 2))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
