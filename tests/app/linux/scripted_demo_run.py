#!/usr/bin/env python3
"""A short scripted run of the headless app, for a ThreadSanitizer build.

A local HTTP server (127.0.0.1, a port the system picks) serves a few rows;
the game draws frames, a click plays a sound and fetches the rows on the HTTP
worker thread, and the answer fills the table. The run fails when the game
fails or ThreadSanitizer reports anything outside the suppressed GL driver.

Usage: scripted_demo_run.py GAME RESOURCES SUPPRESSIONS
"""
import functools
import http.server
import os
import sys
import tempfile
import threading

sys.dont_write_bytecode = True
import scripted_run  # noqa: E402


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def main():
    game, resources, suppressions = sys.argv[1:4]
    with tempfile.TemporaryDirectory(prefix="tsan-demo-") as folder:
        www = os.path.join(folder, "www")
        os.mkdir(www)
        with open(os.path.join(www, "rows.txt"), "w") as out:
            out.write("alpha\nbeta\ngamma\n")
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=www))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        url = "http://127.0.0.1:%d/rows.txt" % server.server_address[1]

        environment = scripted_run.game_environment(tsan_suppressions=suppressions)
        # The run ends once the answer is in; 3000 frames only stop one that hangs.
        command = [game, "--demo", "screen", "--headless", "--frames", "3000", "--click", "480,486@5",
                   "--until", "idle+5", "--demo-url", url,
                   "--resources", resources, "--data-dir", os.path.join(folder, "data"),
                   "--screenshot", os.path.join(folder, "shot.png")]
        try:
            returncode, output = scripted_run.run_game(command, environment)
        finally:
            server.shutdown()
        failures = scripted_run.failures_of(returncode, output,
                                            {"ThreadSanitizer": "ThreadSanitizer reported a problem"})
        if "answered with 3 rows" not in output:
            failures.append("the click did not fetch the three rows")
        return scripted_run.verdict(output, failures, "FAILED", "the scripted demo ran clean: %d lines of output")


if __name__ == "__main__":
    sys.exit(main())
