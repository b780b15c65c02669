#!/usr/bin/env python3
"""The game's start-up, headless, for a ThreadSanitizer build.

A fresh data folder and no server: the title, the offline login answered by
the offline server's worker thread, the data tables and the lobby. The run
fails when the game fails, does not reach the lobby, or ThreadSanitizer
reports anything outside the suppressed GL driver.

Usage: scripted_start_run.py GAME RESOURCES SUPPRESSIONS
"""
import os
import sys
import tempfile

sys.dont_write_bytecode = True
import scripted_run  # noqa: E402


def main():
    game, resources, suppressions = sys.argv[1:4]
    with tempfile.TemporaryDirectory(prefix="tsan-start-") as folder:
        environment = scripted_run.game_environment(tsan_suppressions=suppressions)
        scripted_run.drop_runner_settings(environment)
        # The lobby up, however long the start takes; 3000 frames only stop one that hangs.
        command = [game, "--headless", "--frames", "3000", "--until", "top:31+30", "--size", "480x320",
                   "--resources", resources, "--data-dir", os.path.join(folder, "data"),
                   "--screenshot", os.path.join(folder, "shot.png")]
        returncode, output = scripted_run.run_game(command, environment)
        failures = scripted_run.failures_of(returncode, output,
                                            {"ThreadSanitizer": "ThreadSanitizer reported a problem"})
        if "the game's data tables are loaded" not in output:
            failures.append("the start-up did not reach the lobby")
        return scripted_run.verdict(output, failures, "FAILED", "the start-up ran clean: %d lines of output")


if __name__ == "__main__":
    sys.exit(main())
