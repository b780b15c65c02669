"""Tests of the checkout's own scripts and settings: ./play's and ./test's
arguments and the files git ignores.

./play and ./test are run for real from copies of themselves beside
stand-ins for the package set-up, cmake, ctest and the game, so no build is
needed.
"""

import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

ROOT = os.environ.get("PROJECT_ROOT") or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SHARED_CTEST_RUN = os.path.join("tests", "support", "ctest_leaving_nothing.sh")


def write_script(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(text)
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR | stat.S_IXGRP | stat.S_IXOTH)


def checkout_copy(test, script):
    """A scratch checkout holding a copy of the script, the CTest run it shares
    and a set-up that installs nothing; returns it and the folder for
    stand-in programs."""
    folder = tempfile.mkdtemp(prefix=os.path.basename(script) + "-script-")
    test.addCleanup(shutil.rmtree, folder)
    for name in (script, SHARED_CTEST_RUN):
        os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
        shutil.copy(os.path.join(ROOT, name), os.path.join(folder, name))
    write_script(os.path.join(folder, "tools", "setup.sh"), "#!/bin/sh\nexit 0\n")
    return folder, os.path.join(folder, "stand-ins")


class PlayTest(unittest.TestCase):
    def setUp(self):
        self.folder, bin_folder = checkout_copy(self, "play")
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


class PlayConfigureTest(unittest.TestCase):
    """./play configures a release build without the tests, quietly, once."""

    def setUp(self):
        self.folder, bin_folder = checkout_copy(self, "play")
        self.calls = os.path.join(self.folder, "cmake-calls")
        # Configuring writes a build the way CMake does and talks a lot.
        write_script(os.path.join(bin_folder, "cmake"),
                     "#!/bin/sh\necho \"$*\" >> %s\n"
                     "case \"$1\" in -S) echo 'a long configure report'\n"
                     "  touch \"$4/build.ninja\"; printf 'GE_TESTS:BOOL=OFF\\nGE_UNITY:BOOL=ON\\n' > \"$4/CMakeCache.txt\";; esac\n"
                     % self.calls)
        write_script(os.path.join(self.folder, "build", "release", "app", "linux", "game"), "#!/bin/sh\nexit 0\n")
        self.environment = dict(os.environ, PATH=bin_folder + os.pathsep + os.environ.get("PATH", ""))

    def play(self):
        result = subprocess.run([os.path.join(self.folder, "play")], env=self.environment, capture_output=True,
                                text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout + result.stderr

    def cmake_calls(self):
        with open(self.calls) as calls:
            return [line.split() for line in calls]

    def test_the_first_start_configures_without_tests_and_keeps_the_report_in_a_log(self):
        output = self.play()
        self.assertNotIn("a long configure report", output)
        configure, build = self.cmake_calls()
        self.assertIn("-DGE_TESTS=OFF", configure)
        self.assertIn("-DGE_UNITY=ON", configure, "the release build compiles in batches too")
        self.assertNotIn("-DGE_BENCH=ON", configure)
        self.assertEqual(build[:2], ["--build", os.path.join(self.folder, "build", "release")])
        with open(os.path.join(self.folder, "build", "release", "configure.log")) as log:
            self.assertIn("a long configure report", log.read())

    def test_later_starts_only_build(self):
        self.play()
        self.play()
        self.assertEqual([call[0] for call in self.cmake_calls()], ["-S", "--build", "--build"])

    def test_a_build_made_with_the_tests_or_without_batches_is_configured_again(self):
        self.play()
        expected = ["-S", "--build"]
        for stale in ("GE_TESTS:BOOL=ON\n", "GE_TESTS:BOOL=OFF\nGE_UNITY:BOOL=OFF\n"):
            with self.subTest(cache=stale):
                with open(os.path.join(self.folder, "build", "release", "CMakeCache.txt"), "w") as cache:
                    cache.write(stale)
                self.play()
                expected += ["-S", "--build"]
                self.assertEqual([call[0] for call in self.cmake_calls()], expected)

    def test_a_failed_configure_shows_its_report(self):
        write_script(os.path.join(self.folder, "stand-ins", "cmake"), "#!/bin/sh\necho 'CMake Error: no'\nexit 1\n")
        result = subprocess.run([os.path.join(self.folder, "play")], env=self.environment, capture_output=True,
                                text=True, timeout=60)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("CMake Error: no", result.stderr)


class TestScriptTest(unittest.TestCase):
    """./test runs every test once; arguments narrow what runs."""

    def setUp(self):
        self.folder, bin_folder = checkout_copy(self, "test")
        self.calls = os.path.join(self.folder, "calls")
        for tool in ("cmake", "ctest"):
            write_script(os.path.join(bin_folder, tool),
                         "#!/bin/sh\necho \"%s $* | $CCACHE_BASEDIR\" >> %s\n"
                         "if [ \"$1\" = -S ]; then mkdir -p \"$4\"; fi\n" % (tool, self.calls))
        self.environment = dict(os.environ, PATH=bin_folder + os.pathsep + os.environ.get("PATH", ""))
        self.environment.pop("CCACHE_BASEDIR", None)

    def run_test(self, arguments):
        result = subprocess.run([os.path.join(self.folder, "test")] + arguments, env=self.environment,
                                capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(self.calls) as calls:
            lines = calls.read().splitlines()
        return [line for line in lines if line.startswith("ctest")], result.stdout

    def test_arguments_run_the_matching_tests_once_and_nothing_else(self):
        ctest, _ = self.run_test(["-R", "Scheduler"])
        self.assertEqual(len(ctest), 1, ctest)
        self.assertTrue(ctest[0].split(" | ")[0].endswith("-R Scheduler"), ctest)
        self.assertNotIn(".run", ctest[0])

    def test_the_whole_run_runs_each_test_once_and_then_fuzzes_and_then_the_thread_checks(self):
        ctest, output = self.run_test([])
        self.assertEqual(len(ctest), 3, ctest)
        # The timed runs replay the seed corpora first: the replays are not run twice.
        self.assertIn("-E \\.(run|replay)$", ctest[0])
        self.assertIn("-R \\.run$", ctest[1])
        self.assertIn("-L ^(http|fake_server|tsan_app)$", ctest[2])
        for call in ctest:
            self.assertNotIn("--repeat", call)
            self.assertEqual(call.split(" | ")[1], self.folder, "the compiler cache's base is the checkout")
        self.assertIn("Times (", output)
        self.assertIn("ThreadSanitizer tests", output)

    def test_the_fuzzers_share_a_budget_of_wall_time_among_the_targets(self):
        for index in range(4):
            write_script(os.path.join(self.folder, "tests", "fuzz", "fuzz_%d.cpp" % index), "")
        write_script(os.path.join(self.folder, "stand-ins", "ctest"),
                     "#!/bin/sh\necho \"$* | ${GE_FUZZ_SECONDS-unset}\" >> %s\n" % self.calls)
        # Two cores: each of the four targets gets half the budget, asked of
        # libFuzzer a second short as it stops in the second after, and never
        # less than a second.
        for budget, seconds in (("30", "14"), ("2", "1"), ("0", "1")):
            with self.subTest(budget=budget):
                if os.path.exists(self.calls):
                    os.remove(self.calls)
                self.environment.update(OMP_NUM_THREADS="2", GE_FUZZ_BUDGET=budget)
                self.run_test([])
                with open(self.calls) as calls:
                    fuzzing = [line for line in calls.read().splitlines() if "-R \\.run$" in line]
                self.assertEqual(len(fuzzing), 1, fuzzing)
                self.assertEqual(fuzzing[0].split(" | ")[1], seconds)

    def test_a_failed_step_keeps_its_status_and_shows_in_the_times_marked_after_the_steps_before_it(self):
        # (what fails, the stand-in's condition, the failed step, the steps that passed before it)
        cases = [
            ("the configure", '[ "$1" = -S ]', "build (sanitizers", []),
            ("the tests", '[ "$1" = --output-on-failure ] && [ "$4" = -E ]', "tests", ["build (sanitizers"]),
            ("the fuzzers", 'case "$*" in *"-R \\.run$"*) true;; *) false;; esac', "fuzzers' timed runs",
             ["build (sanitizers", "tests"]),
            ("the thread checks", 'case "$*" in *tsan_app*) true;; *) false;; esac', "ThreadSanitizer tests",
             ["build (sanitizers", "tests", "fuzzers' timed runs", "ThreadSanitizer build"]),
        ]
        for what, condition, failed, passed in cases:
            with self.subTest(failing=what):
                for tool in ("cmake", "ctest"):
                    write_script(os.path.join(self.folder, "stand-ins", tool),
                                 "#!/bin/sh\nif %s; then echo 'it broke'; exit 7; fi\n"
                                 "if [ \"$1\" = -S ]; then mkdir -p \"$4\"; fi\nexit 0\n" % condition)
                result = subprocess.run([os.path.join(self.folder, "test")], env=self.environment,
                                        capture_output=True, text=True, timeout=60)
                self.assertEqual(result.returncode, 7 if what != "the configure" else 1, result.stderr)
                table = result.stdout[result.stdout.index("Times ("):].splitlines()[1:]
                self.assertEqual(len(table), len(passed) + 1, "nothing after the failed step: %s" % table)
                for line, name in zip(table, passed):
                    self.assertTrue(line.strip().startswith(name), (line, name))
                    self.assertNotIn("FAILED", line)
                    self.assertRegex(line, r"\d+ s wall +\d+ s CPU$")
                self.assertTrue(table[-1].strip().startswith(failed), table)
                self.assertRegex(table[-1], r"\d+ s wall +\d+ s CPU +FAILED$")

    def test_what_the_tests_leave_in_their_temporary_folder_fails_the_step_and_is_named(self):
        outer = os.path.join(self.folder, "tmp")
        os.makedirs(outer)
        self.environment["TMPDIR"] = outer
        cache = "runner-test-shader-cache-%d" % os.getuid()
        folders_seen = os.path.join(self.folder, "ctest-folders")
        # (the arguments, what picks the CTest run that leaves a file, the failed step)
        cases = [
            ([], "-E", "tests"),
            ([], "-R \\.run$", "fuzzers' timed runs"),
            ([], "tsan_app", "ThreadSanitizer tests"),
            (["-R", "Scheduler"], "Scheduler", "the tests asked for"),
        ]
        for arguments, leaver, failed in cases:
            with self.subTest(leaver=leaver):
                # Every run fills the shader cache; one leaves a file besides.
                write_script(os.path.join(self.folder, "stand-ins", "ctest"),
                             "#!/bin/sh\necho \"$TMPDIR\" >> %s\n"
                             "mkdir -p \"$TMPDIR/%s\" && echo shader > \"$TMPDIR/%s/$$\"\n"
                             "case \"$*\" in *'%s'*) mkdir \"$TMPDIR/left-by-a-test\"\n"
                             "  touch \"$TMPDIR/left-by-a-test/file\";; esac\n"
                             % (folders_seen, cache, cache, leaver))
                if os.path.exists(folders_seen):
                    os.remove(folders_seen)
                result = subprocess.run([os.path.join(self.folder, "test")] + arguments, env=self.environment,
                                        capture_output=True, text=True, timeout=60)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn("./left-by-a-test\n./left-by-a-test/file\n", result.stderr)
                table = result.stdout[result.stdout.index("Times ("):].splitlines()[1:]
                self.assertTrue(table[-1].strip().startswith(failed), table)
                self.assertRegex(table[-1], r"FAILED$")
                with open(folders_seen) as seen:
                    folders = seen.read().splitlines()
                # Each CTest run had a folder of its own in the caller's, and
                # only the shared shader cache is left there, filled by each.
                self.assertEqual(len(set(folders)), len(folders), folders)
                for folder in folders:
                    self.assertEqual(os.path.dirname(folder), outer)
                self.assertEqual(os.listdir(outer), [cache])
                self.assertEqual(len(os.listdir(os.path.join(outer, cache))), len(folders))
                shutil.rmtree(os.path.join(outer, cache))


class StressScriptTest(unittest.TestCase):
    """tests/stress.sh runs the built suite in rounds; a round fails as ./test's
    step does when its tests leave anything in their temporary folder."""

    def setUp(self):
        self.folder, bin_folder = checkout_copy(self, os.path.join("tests", "stress.sh"))
        write_script(os.path.join(self.folder, "build", "test", "CTestTestfile.cmake"), "")
        self.outer = os.path.join(self.folder, "tmp")
        os.makedirs(self.outer)
        self.cache = "runner-test-shader-cache-%d" % os.getuid()
        self.folders_seen = os.path.join(self.folder, "ctest-folders")
        # Each run fills the shader cache; the rounds named in LEAVE leave a file besides.
        write_script(os.path.join(bin_folder, "ctest"),
                     "#!/bin/sh\necho \"$TMPDIR\" >> %s\n"
                     "mkdir -p \"$TMPDIR/%s\" && echo shader > \"$TMPDIR/%s/$$\"\n"
                     "round=$(wc -l < %s)\n"
                     "case \" $LEAVE \" in *\" $round \"*) mkdir \"$TMPDIR/left-by-a-test\"\n"
                     "  touch \"$TMPDIR/left-by-a-test/file\";; esac\n"
                     "echo '100%% tests passed, 0 tests failed out of 1'\n"
                     % (self.folders_seen, self.cache, self.cache, self.folders_seen))
        self.environment = dict(os.environ, PATH=bin_folder + os.pathsep + os.environ.get("PATH", ""),
                                TMPDIR=self.outer, STRESS_HOGS="0", STRESS_JOBS="1")

    def test_a_round_whose_tests_leave_anything_in_their_folder_fails_and_names_it(self):
        # (the rounds that leave a file, the exit status, the rounds that fail)
        cases = [("", 0, []), ("2", 1, [2]), ("1 3", 1, [1, 3])]
        for leaving, status, failing in cases:
            with self.subTest(leaving=leaving):
                if os.path.exists(self.folders_seen):
                    os.remove(self.folders_seen)
                result = subprocess.run([os.path.join(self.folder, "tests", "stress.sh"), "3"],
                                        env=dict(self.environment, LEAVE=leaving), capture_output=True, text=True,
                                        timeout=60)
                self.assertEqual(result.returncode, status, result.stdout + result.stderr)
                for round_number in range(1, 4):
                    outcome = "FAILED" if round_number in failing else "passed"
                    self.assertIn("round %d/3: %s" % (round_number, outcome), result.stdout)
                self.assertEqual(result.stdout.count("./left-by-a-test/file"), len(failing), result.stdout)
                self.assertIn("%d passed, %d failed" % (3 - len(failing), len(failing)), result.stdout)
                with open(self.folders_seen) as seen:
                    folders = seen.read().splitlines()
                # A folder of its own for each round, in the caller's; only the
                # shared shader cache is left there.
                self.assertEqual(len(set(folders)), 3, folders)
                for folder in folders:
                    self.assertEqual(os.path.dirname(folder), self.outer)
                self.assertEqual(os.listdir(self.outer), [self.cache])
                shutil.rmtree(os.path.join(self.outer, self.cache))


class SetupTest(unittest.TestCase):
    """tools/setup.sh installs what is missing with one line a step; apt's own
    output goes to a log that the first line names, and a failure shows its end."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="setup-script-")
        self.addCleanup(shutil.rmtree, self.folder)
        tools = os.path.join(self.folder, "tools")
        os.makedirs(tools)
        shutil.copy(os.path.join(ROOT, "tools", "setup.sh"), os.path.join(tools, "setup.sh"))
        with open(os.path.join(tools, "packages.txt"), "w") as packages:
            packages.write("# a comment\nthere\n\nmissing-one\nmissing-two\n")
        bin_folder = os.path.join(self.folder, "stand-ins")
        self.calls = os.path.join(self.folder, "apt-calls")
        # As dpkg-query -W -f='${Package} ${Status}\n' answers: a line for each
        # package it knows, a complaint and status 1 for any it does not.
        write_script(os.path.join(bin_folder, "dpkg-query"),
                     "#!/bin/sh\nstatus=0\nfor a in \"$@\"; do case \"$a\" in\n"
                     "  -*) ;;\n  there) echo 'there install ok installed' ;;\n"
                     "  *) echo \"dpkg-query: no packages found matching $a\" >&2; status=1 ;;\n"
                     "esac; done\nexit $status\n")
        write_script(os.path.join(bin_folder, "id"), "#!/bin/sh\necho 0\n")
        # apt talks a lot on both streams, as on a fresh machine.
        write_script(os.path.join(bin_folder, "apt-get"),
                     "#!/bin/sh\necho \"$*\" >> %s\n"
                     "i=0; while [ $i -lt 300 ]; do echo \"Unpacking package $i ...\"; i=$((i+1)); done\n"
                     "echo 'debconf: delaying package configuration, since apt-utils is not installed' >&2\n"
                     "case \"$*\" in *install*) [ -n \"$APT_FAILS\" ] && { echo 'E: Unable to locate' >&2; exit 100; };; esac\n"
                     "exit 0\n" % self.calls)
        self.environment = dict(os.environ, PATH=bin_folder + os.pathsep + os.environ.get("PATH", ""))
        self.environment.pop("APT_FAILS", None)
        self.log = os.path.join(self.folder, "build", "setup.log")

    def setup(self):
        return subprocess.run([os.path.join(self.folder, "tools", "setup.sh")], env=self.environment,
                              capture_output=True, text=True, timeout=60)

    def test_it_says_one_line_a_step_and_keeps_apts_output_in_the_log_it_names(self):
        result = self.setup()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "")
        lines = result.stdout.splitlines()
        self.assertEqual(len(lines), 2, lines)
        self.assertTrue(lines[0].startswith("Installing: missing-one missing-two "), lines[0])
        self.assertIn(self.log, lines[0])
        self.assertIn("2 packages", lines[1])
        with open(self.log) as log:
            text = log.read()
        self.assertIn("Unpacking package 299", text)
        self.assertIn("debconf: delaying", text)
        with open(self.calls) as calls:
            install = calls.read().splitlines()[-1]
        self.assertTrue(install.endswith("missing-one missing-two"), install)
        self.assertNotIn("there", install.split())

    def test_a_failed_install_fails_and_shows_the_end_of_the_log(self):
        self.environment["APT_FAILS"] = "1"
        result = self.setup()
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("E: Unable to locate", result.stderr)
        self.assertIn(self.log, result.stderr)
        self.assertNotIn("Installed", result.stdout)
        self.assertNotIn("Unpacking package 0 ", result.stdout + result.stderr)

    def test_nothing_missing_installs_nothing_and_says_nothing(self):
        with open(os.path.join(self.folder, "tools", "packages.txt"), "w") as packages:
            packages.write("there\n")
        result = self.setup()
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, "", ""))
        self.assertFalse(os.path.exists(self.calls))


def git_checkout():
    """Whether git is there and the checkout is a git work tree (a tarball's is not)."""
    if shutil.which("git") is None:
        return False
    return subprocess.run(["git", "-C", ROOT, "rev-parse", "--is-inside-work-tree"], capture_output=True,
                          text=True).stdout.strip() == "true"


@unittest.skipUnless(git_checkout(), "git is not installed or the checkout is not a git work tree")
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


class CleanCheckoutTest(unittest.TestCase):
    """What the build and the tests start from the checkout leaves it as it was."""

    # The folders whose Python programs the build, the tests and a player start.
    PROGRAM_FOLDERS = ("tools", os.path.join("tests", "support"), os.path.join("tests", "app", "linux"))

    def test_the_python_programs_write_no_bytecode_beside_themselves_whatever_the_environment(self):
        # Copies, so a fault shows here and not as untracked files in the checkout.
        copy = tempfile.mkdtemp(prefix="clean-checkout-")
        self.addCleanup(shutil.rmtree, copy)
        programs = []
        for folder in self.PROGRAM_FOLDERS:
            for path, _, names in os.walk(os.path.join(ROOT, folder)):
                for name in names:
                    if not name.endswith(".py"):
                        continue
                    source = os.path.join(path, name)
                    target = os.path.join(copy, os.path.relpath(source, ROOT))
                    os.makedirs(os.path.dirname(target), exist_ok=True)
                    shutil.copy(source, target)
                    with open(source) as text:
                        if '__name__ == "__main__"' in text.read():
                            programs.append(target)
        self.assertIn(os.path.join(copy, "tests", "support", "game_server_peer.py"), programs)
        environment = {name: value for name, value in os.environ.items() if name != "PYTHONDONTWRITEBYTECODE"}
        for program in sorted(programs):
            # Asking for help is enough: each imports its modules first.
            subprocess.run([sys.executable, program, "--help"], env=environment, cwd=os.path.dirname(program),
                           stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
        written = [os.path.relpath(os.path.join(path, name), copy) for path, folders, files in os.walk(copy)
                   for name in folders + files if name == "__pycache__" or name.endswith(".pyc")]
        self.assertEqual(written, [])


if __name__ == "__main__":
    unittest.main()
