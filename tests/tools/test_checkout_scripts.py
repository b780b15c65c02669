"""Tests of the checkout's own scripts and settings: ./play's arguments and
the files git ignores.

./play is run for real from a copy of itself beside stand-ins for the
package set-up, cmake and the game, so no build is needed.
"""

import os
import shutil
import stat
import subprocess
import tempfile
import unittest

ROOT = os.environ.get("PROJECT_ROOT") or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def write_script(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(text)
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR | stat.S_IXGRP | stat.S_IXOTH)


class PlayTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="play-test-")
        self.addCleanup(shutil.rmtree, self.folder)
        shutil.copy(os.path.join(ROOT, "play"), os.path.join(self.folder, "play"))
        write_script(os.path.join(self.folder, "tools", "setup.sh"), "#!/bin/sh\nexit 0\n")
        bin_folder = os.path.join(self.folder, "stand-ins")
        write_script(os.path.join(bin_folder, "cmake"), "#!/bin/sh\nexit 0\n")
        # The game prints one argument a line, then what RUNNER_RESOURCES held.
        write_script(os.path.join(self.folder, "build", "release", "app", "linux", "game"),
                     "#!/bin/sh\nfor a in \"$@\"; do echo \"arg $a\"; done\n"
                     "echo \"env ${RUNNER_RESOURCES-unset}\"\n")
        self.path = bin_folder + os.pathsep + os.environ.get("PATH", "")

    def play(self, arguments, resources=None):
        environment = dict(os.environ, PATH=self.path)
        environment.pop("RUNNER_RESOURCES", None)
        if resources is not None:
            environment["RUNNER_RESOURCES"] = resources
        result = subprocess.run([os.path.join(self.folder, "play")] + arguments, env=environment,
                                capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout.splitlines()

    def test_arguments_pass_through_and_the_game_picks_the_built_root(self):
        # The game's own default is the resource root the build made.
        lines = self.play(["--headless", "--frames", "2"])
        self.assertEqual(lines, ["arg --headless", "arg --frames", "arg 2", "env unset"])

    def test_runner_resources_is_honoured(self):
        lines = self.play(["--headless"], resources="/somewhere/else")
        self.assertEqual(lines, ["arg --headless", "env /somewhere/else"])

    def test_an_empty_runner_resources_reaches_the_game_as_it_is(self):
        # The game counts an empty value as unset.
        lines = self.play([], resources="")
        self.assertEqual(lines, ["env "])

    def test_an_explicit_option_still_comes_last(self):
        lines = self.play(["--resources", "mine"], resources="/somewhere/else")
        self.assertEqual(lines, ["arg --resources", "arg mine", "env /somewhere/else"])


@unittest.skipIf(shutil.which("git") is None, "git is not installed")
class IgnoredFilesTest(unittest.TestCase):
    def ignored(self, path):
        result = subprocess.run(["git", "-C", ROOT, "check-ignore", "--no-index", "-q", path],
                                capture_output=True, text=True)
        self.assertIn(result.returncode, (0, 1), result.stderr)
        return result.returncode == 0

    def test_screenshots_in_the_checkout_are_ignored(self):
        for path in ["shot.png", "rows.png", "app/linux/shot.png", "build-x/out.png"]:
            self.assertTrue(self.ignored(path), path)

    def test_images_the_project_keeps_are_not(self):
        for path in ["resources/button.png", "resources/sheets/new.png", "tests/fuzz/corpus/image/rgba8.png",
                     "tools/icon.png", "README.md", "play"]:
            self.assertFalse(self.ignored(path), path)


if __name__ == "__main__":
    unittest.main()
