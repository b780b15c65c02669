"""What the scripted runs of the headless game share: the environment it
starts in, the run itself and the verdict on what it printed."""
import os
import subprocess


def game_environment(tsan_suppressions=None):
    """This environment without a display (the game runs headless) and, given
    the suppressions, with ThreadSanitizer stopping the game at a report."""
    environment = dict(os.environ)
    if tsan_suppressions is not None:
        # Races in the driver's own threads are known; ours must show.
        environment["TSAN_OPTIONS"] = ":".join(
            part for part in [environment.get("TSAN_OPTIONS", ""), "halt_on_error=1", "exitcode=66",
                              "suppressions=" + tsan_suppressions] if part)
    environment.pop("DISPLAY", None)
    return environment


def drop_runner_settings(environment):
    """Leaves none of the game's own settings (RUNNER_*) of the caller's shell."""
    for name in [key for key in environment if key.startswith("RUNNER_")]:
        environment.pop(name)


def run_game(command, environment):
    """The game's exit code and all it printed."""
    result = subprocess.run(command, env=environment, capture_output=True, text=True, timeout=600)
    return result.returncode, result.stdout + result.stderr


def failures_of(returncode, output, reports):
    """A failed exit, and each sanitizer report found in the output: `reports`
    maps the text a report starts with to what the failure says."""
    failures = []
    if returncode != 0:
        failures.append("the game exited with %d" % returncode)
    for report, failure in reports.items():
        if report in output:
            failures.append(failure)
    return failures


def verdict(output, failures, failed, passed):
    """The script's exit code: with failures, the whole output and `failed`
    followed by them; otherwise `passed` with the number of lines printed."""
    if failures:
        print(output)
        print("%s: %s" % (failed, "; ".join(failures)))
        return 1
    print(passed % len(output.splitlines()))
    return 0
