#!/usr/bin/env python3
"""The game played headless as a player plays it, then quit at a chosen moment.

Each script is a fresh data folder, a fixed course (--seed), scripted presses
on the 568 x 320 view, each once its screen is up, and the moment of the game
at which it quits (--until; --frames only stops a run that hangs). The
developer log (RUNNER_DEBUG_LOG) names each screen that enters and each
tutorial tip, so the run proves it was where the script meant to quit. Under
AddressSanitizer a use of freed memory while the screens are taken down fails
the run.

Usage: scripted_quit_run.py GAME RESOURCES SCRIPT
"""
import os
import sys
import tempfile

sys.dont_write_bytecode = True
import scripted_run  # noqa: E402

# Design points at 568 x 320, from the bottom left, and the screens they are pressed on.
PLAY = "478,36"
PAUSE = "28,292"
QUIT = "345,120"
TAP = "284,160"
SEED = "7"
LOBBY_ID, LIFE_USE_ID, RUN_ID, TUTORIAL_TOUCH_ID, RESULT_ID, PAUSE_ID, QUIT_ID = 31, 32, 7, 16, 17, 9, 10
# The frames a start may run at most: only one that hangs gets there.
HUNG_RUN = 3000

LOBBY = "screen 31 enters"
RUN = "screen 7 enters"
RESULT = "screen 17 enters"
TIP_SHOWN = "tutorial tip "
TIP_CLOSED = "tutorial tip closed"


def on_top(screen, after=30):
    return "top:%d+%d" % (screen, after)


def play_pressed():
    return ["--click", "%s@%s" % (PLAY, on_top(LOBBY_ID))]


def last_of(output, line):
    return output.rfind(line)


# name: (touches and the end, what must have happened, the state at the quit)
SCRIPTS = {
    # The start-up reaches the lobby and the game quits there.
    "lobby": (["--until", on_top(LOBBY_ID)], [LOBBY], lambda output: last_of(output, LOBBY) > last_of(output, RUN)),
    # Play is pressed, and the game quits while the life flies to the button.
    "play_pressed": (play_pressed() + ["--until", on_top(LIFE_USE_ID, 10)], [LOBBY], lambda output: True),
    # The first tutorial tip stands, waiting for a touch, when the game quits.
    "during_tip": (play_pressed() + ["--until", on_top(TUTORIAL_TOUCH_ID)], [RUN, TIP_SHOWN],
                   lambda output: last_of(output, TIP_SHOWN) > last_of(output, TIP_CLOSED)),
    # Tips are closed as they come (the taps, every third of a second, also
    # jump); the game quits in the run, after two tips and before this
    # course's runner meets its end.
    "after_tips": (play_pressed() + ["--click", "%s@shown:%d+177/20" % (TAP, RUN_ID),
                                     "--until", "shown:%d+600" % RUN_ID], [RUN, TIP_CLOSED],
                   lambda output: last_of(output, RUN) > last_of(output, RESULT)),
    # The run is paused (a press every few frames until the popup is up) and
    # quit; the game quits on the result page.
    "result_page": (play_pressed() + ["--click", "%s@shown:%d+77/10" % (PAUSE, RUN_ID),
                                      "--click", "%s@%s" % (QUIT, on_top(PAUSE_ID)),
                                      "--click", "%s@%s" % (QUIT, on_top(QUIT_ID)),
                                      "--until", on_top(RESULT_ID, 10)], [RESULT],
                    lambda output: last_of(output, RESULT) > last_of(output, RUN)),
}


def main():
    game, resources, name = sys.argv[1:4]
    script, needed, state = SCRIPTS[name]
    with tempfile.TemporaryDirectory(prefix="quit-run-") as folder:
        environment = scripted_run.game_environment()
        scripted_run.drop_runner_settings(environment)
        environment["RUNNER_DEBUG_LOG"] = "1"
        environment.setdefault("SDL_AUDIODRIVER", "dummy")
        command = [game, "--headless", "--size", "568x320", "--frames", str(HUNG_RUN), "--seed", SEED,
                   "--resources", resources, "--data-dir", os.path.join(folder, "data")] + script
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
