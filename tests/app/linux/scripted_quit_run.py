#!/usr/bin/env python3
"""The game played headless as a player plays it, then quit at a chosen moment.

Each script is a fresh data folder, a fixed course (--seed), scripted presses
on the 568 x 320 view, and a last frame at which the game quits. The developer
log (RUNNER_DEBUG_LOG) names each screen that enters and each tutorial tip, so
the run proves it was where the script meant to quit: the moment is reached by
condition, not by timing. Under AddressSanitizer a use of freed memory while
the screens are taken down fails the run.

Usage: scripted_quit_run.py GAME RESOURCES SCRIPT
"""
import os
import sys
import tempfile

sys.dont_write_bytecode = True
import scripted_run  # noqa: E402

# Design points at 568 x 320, from the bottom left.
PLAY = "478,36"
PAUSE = "28,292"
QUIT = "345,120"
TAP = "284,160"
SEED = "7"

LOBBY = "screen 31 enters"
RUN = "screen 7 enters"
RESULT = "screen 17 enters"
TIP_SHOWN = "tutorial tip "
TIP_CLOSED = "tutorial tip closed"


def taps_from(first, last, step):
    return ["%s@%d" % (TAP, frame) for frame in range(first, last, step)]


def pauses_then_quit(first):
    clicks = ["%s@%d" % (PAUSE, frame) for frame in range(first, first + 130, 10)]
    return clicks + ["%s@%d" % (QUIT, first + 160), "%s@%d" % (QUIT, first + 200)]


def last_of(output, line):
    return output.rfind(line)


# name: (frames, clicks, what must have happened, the state at the quit)
SCRIPTS = {
    # The start-up reaches the lobby and the game quits there.
    "lobby": (300, [], [LOBBY], lambda output: last_of(output, LOBBY) > last_of(output, RUN)),
    # Play is pressed, and the game quits while the life flies to the button.
    "play_pressed": (210, ["%s@200" % PLAY], [LOBBY], lambda output: True),
    # The first tutorial tip stands, waiting for a touch, when the game quits
    # (this course shows it before frame 500).
    "during_tip": (700, ["%s@200" % PLAY], [RUN, TIP_SHOWN],
                   lambda output: last_of(output, TIP_SHOWN) > last_of(output, TIP_CLOSED)),
    # Tips are closed as they come (the taps also jump); the game quits in the run,
    # after two tips and before this course's runner meets its end.
    "after_tips": (1100, ["%s@200" % PLAY] + taps_from(500, 1100, 20), [RUN, TIP_CLOSED],
                   lambda output: last_of(output, RUN) > last_of(output, RESULT)),
    # The run is paused and quit; the game quits on the result page.
    "result_page": (760, ["%s@200" % PLAY] + pauses_then_quit(400), [RESULT],
                    lambda output: last_of(output, RESULT) > last_of(output, RUN)),
}


def main():
    game, resources, name = sys.argv[1:4]
    frames, clicks, needed, state = SCRIPTS[name]
    with tempfile.TemporaryDirectory(prefix="quit-run-") as folder:
        environment = scripted_run.game_environment()
        scripted_run.drop_runner_settings(environment)
        environment["RUNNER_DEBUG_LOG"] = "1"
        environment.setdefault("SDL_AUDIODRIVER", "dummy")
        command = [game, "--headless", "--size", "568x320", "--frames", str(frames), "--seed", SEED,
                   "--resources", resources, "--data-dir", os.path.join(folder, "data")]
        for click in clicks:
            command += ["--click", click]
        returncode, output = scripted_run.run_game(command, environment)
        failures = scripted_run.failures_of(
            returncode, output,
            {report: "the sanitizers reported %s" % report
             for report in ("AddressSanitizer", "LeakSanitizer", "runtime error:")})
        for line in needed:
            if line not in output:
                failures.append("the run never logged %r" % line)
        if not failures and not state(output):
            failures.append("the game was not where the script quits it")
        return scripted_run.verdict(output, failures, "FAILED (%s)" % name,
                                    name + ": quit cleanly (%d lines of output)")


if __name__ == "__main__":
    sys.exit(main())
