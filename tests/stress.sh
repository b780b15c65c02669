#!/usr/bin/env bash
# Runs the built test suite (build/test, as ./test leaves it) N times in a row
# with a busy loop on every core beside it, to show that no test depends on a
# quiet machine. Each round runs every test once, as ./test does, but the
# fuzzers' timed runs; arguments after N go to CTest (for example -R Screens).
#
#   tests/stress.sh N [ctest arguments...]
#
# Each round runs in a temporary folder of its own and, as in ./test, fails
# when the tests leave anything there. Prints each round's outcome and time,
# the failed tests and what they left; exits with 1 when any round failed.
# STRESS_JOBS (default: the cores) sets CTest's parallel jobs and
# STRESS_HOGS (default: the cores) the busy loops.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/test"
rounds="${1:-}"
if ! [[ "$rounds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: tests/stress.sh N [ctest arguments...]" >&2
  exit 2
fi
shift
if [[ ! -f "$build/CTestTestfile.cmake" ]]; then
  echo "tests/stress.sh: no built suite in $build (run ./test first)" >&2
  exit 2
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
jobs="${STRESS_JOBS:-$(nproc)}"
hog_count="${STRESS_HOGS:-$(nproc)}"
logs="$build/stress"
mkdir -p "$logs"

source "$root/tests/support/ctest_leaving_nothing.sh"

hogs=()
stop_hogs() {
  ((${#hogs[@]})) && kill "${hogs[@]}" 2> /dev/null
  wait "${hogs[@]}" 2> /dev/null
  hogs=()
}
trap 'stop_hogs; ctest_remove_run_folder' EXIT
for ((hog = 0; hog < hog_count; ++hog)); do
  (while :; do :; done) &
  hogs+=($!)
done

failed_rounds=0
for ((round = 1; round <= rounds; ++round)); do
  log="$logs/round-$round.log"
  start=$SECONDS
  if ctest_leaving_nothing "$build" -j "$jobs" --output-on-failure -E '\.run$' "$@" > "$log" 2>&1; then
    outcome="passed"
  else
    outcome="FAILED"
    failed_rounds=$((failed_rounds + 1))
  fi
  summary="$(grep -E 'tests passed|tests failed' "$log" | tail -n 1)"
  echo "round $round/$rounds: $outcome in $((SECONDS - start)) s ($summary)"
  sed -n '/The following tests FAILED:/,$p' "$log" | grep -E '^[[:space:]]+[0-9]+ - ' || true
  sed -n '/^The tests left this in their temporary folder:/,$p' "$log"
done
echo "$((rounds - failed_rounds)) passed, $failed_rounds failed"
((failed_rounds == 0))
