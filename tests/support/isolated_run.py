"""Runs a command in a home of its own, as the C++ test programs run:

    isolated_run.py PROGRAM [ARGUMENTS...]

HOME and the XDG folders point into a fresh scratch folder that goes when the
command ends, and nothing the user's environment says about the game, its
data, SDL, the GL driver or the language reaches the command or the games it
starts. Exits with the command's status.
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True

# Kept in step with tests/support/ScratchHome.cpp.
SCRUBBED_PREFIXES = ("RUNNER_", "SDL_", "XDG_", "LC_", "MESA_")
SCRUBBED_NAMES = ("HOME", "LP_NUM_THREADS", "LANGUAGE", "LANG")
SCRATCH_VARIABLE = "GE_TEST_SCRATCH"


def isolated_environment(environment, scratch):
    """The environment with the user's settings taken out and the home moved to scratch."""
    clean = {name: value for name, value in environment.items()
             if not name.startswith(SCRUBBED_PREFIXES) and name not in SCRUBBED_NAMES}
    home = os.path.join(scratch, "home")
    clean.update({
        "HOME": home,
        "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "XDG_CACHE_HOME": os.path.join(home, ".cache"),
        "XDG_STATE_HOME": os.path.join(home, ".local", "state"),
        SCRATCH_VARIABLE: scratch,
        "MESA_SHADER_CACHE_DIR": os.path.join(tempfile.gettempdir(), "runner-test-shader-cache-%d" % os.getuid()),
        "LANG": "C.UTF-8",
        "SDL_AUDIODRIVER": "dummy",
        "PYTHONDONTWRITEBYTECODE": "1",
    })
    return clean


def main(arguments):
    if not arguments:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    scratch = tempfile.mkdtemp(prefix="runner-test-home-")
    try:
        os.makedirs(os.path.join(scratch, "home"))
        try:
            return subprocess.run(arguments, env=isolated_environment(os.environ, scratch)).returncode
        except OSError as error:
            print("isolated_run: cannot start %s: %s" % (arguments[0], error), file=sys.stderr)
            return 127
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
