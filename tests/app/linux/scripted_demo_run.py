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
import subprocess
import sys
import tempfile
import threading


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

        environment = dict(os.environ)
        # Races in the driver's own threads are known; ours must show.
        environment["TSAN_OPTIONS"] = ":".join(
            part for part in [environment.get("TSAN_OPTIONS", ""), "halt_on_error=1", "exitcode=66",
                              "suppressions=" + suppressions] if part)
        environment.pop("DISPLAY", None)
        command = [game, "--demo", "screen", "--headless", "--frames", "90", "--click", "480,486@5", "--demo-url", url,
                   "--resources", resources, "--data-dir", os.path.join(folder, "data"),
                   "--screenshot", os.path.join(folder, "shot.png")]
        try:
            result = subprocess.run(command, env=environment, capture_output=True, text=True, timeout=600)
        finally:
            server.shutdown()
        output = result.stdout + result.stderr
        failures = []
        if result.returncode != 0:
            failures.append("the game exited with %d" % result.returncode)
        if "ThreadSanitizer" in output:
            failures.append("ThreadSanitizer reported a problem")
        if "answered with 3 rows" not in output:
            failures.append("the click did not fetch the three rows")
        if failures:
            print(output)
            print("FAILED: " + "; ".join(failures))
            return 1
        print("the scripted demo ran clean: %d lines of output" % len(output.splitlines()))
        return 0


if __name__ == "__main__":
    sys.exit(main())
