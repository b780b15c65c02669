#!/usr/bin/env python3
"""The game's start-up, headless, for a ThreadSanitizer build.

A fresh data folder and no server: the title, the offline login answered by
the offline server's worker thread, the data tables and the lobby. The run
fails when the game fails, does not reach the lobby, or ThreadSanitizer
reports anything outside the suppressed GL driver.

Usage: scripted_start_run.py GAME RESOURCES SUPPRESSIONS
"""
import os
import subprocess
import sys
import tempfile


def main():
    game, resources, suppressions = sys.argv[1:4]
    with tempfile.TemporaryDirectory(prefix="tsan-start-") as folder:
        environment = dict(os.environ)
        # Races in the driver's own threads are known; ours must show.
        environment["TSAN_OPTIONS"] = ":".join(
            part for part in [environment.get("TSAN_OPTIONS", ""), "halt_on_error=1", "exitcode=66",
                              "suppressions=" + suppressions] if part)
        environment.pop("DISPLAY", None)
        for name in [key for key in environment if key.startswith("RUNNER_")]:
            environment.pop(name)
        command = [game, "--headless", "--frames", "300", "--size", "480x320", "--resources", resources,
                   "--data-dir", os.path.join(folder, "data"), "--screenshot", os.path.join(folder, "shot.png")]
        result = subprocess.run(command, env=environment, capture_output=True, text=True, timeout=600)
        output = result.stdout + result.stderr
        failures = []
        if result.returncode != 0:
            failures.append("the game exited with %d" % result.returncode)
        if "ThreadSanitizer" in output:
            failures.append("ThreadSanitizer reported a problem")
        if "the game's data tables are loaded" not in output:
            failures.append("the start-up did not reach the lobby")
        if failures:
            print(output)
            print("FAILED: " + "; ".join(failures))
            return 1
        print("the start-up ran clean: %d lines of output" % len(output.splitlines()))
        return 0


if __name__ == "__main__":
    sys.exit(main())
