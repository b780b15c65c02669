#!/usr/bin/env bash
# Times ./test on a given set of cores (two by default) and writes down how busy
# the machine was meanwhile, so a figure can be checked against the load it was
# taken at.
#
#   tools/measure_test_times.sh [--cores LIST] [--fresh-clone]
#
# Without --fresh-clone it times one `./test` of this checkout: a later run when
# the build is current. With --fresh-clone it clones this checkout's HEAD into a
# scratch folder and times that clone's first `./test` and then a later one
# (the compiler cache and the driver's shader cache of this user stay as they
# are; say so beside the figures). Each run's `./test` table of steps is kept,
# with the load average before and after it and how busy its cores were with
# other work: the share of the cores' time that neither the run nor idleness
# took. The report goes to standard output and to build/measure-times/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

cores="0,1"
fresh_clone=0
while (($#)); do
  case "$1" in
    --cores) cores="${2:?--cores needs a list such as 0,1}"; shift 2 ;;
    --fresh-clone) fresh_clone=1; shift ;;
    -h | --help) sed -n '2,15p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument: $1 (see --help)" >&2; exit 2 ;;
  esac
done
if ! taskset -c "$cores" true 2> /dev/null; then
  echo "cannot run on cores $cores: $(taskset -c "$cores" true 2>&1)" >&2
  exit 2
fi

report_dir="$root/build/measure-times"
mkdir -p "$report_dir"
report="$report_dir/$(date -u +%Y%m%d-%H%M%S).txt"
exec > >(tee "$report") 2>&1

# Busy and total clock ticks of the listed cores, from /proc/stat.
core_ticks() {
  local list
  list="$(taskset -c "$cores" sh -c 'grep Cpus_allowed_list /proc/self/status' | awk '{print $2}')"
  awk -v list="$list" '
    BEGIN { n = split(list, parts, ","); for (i = 1; i <= n; i++) {
              if (split(parts[i], r, "-") == 2) { for (c = r[1]; c <= r[2]; c++) want["cpu" c] = 1 }
              else want["cpu" parts[i]] = 1 } }
    $1 in want { total = 0; for (i = 2; i <= 9; i++) total += $i
                 busy += total - $5 - $6; all += total }
    END { printf "%d %d\n", busy, all }' /proc/stat
}

load() { cut -d' ' -f1-3 /proc/loadavg; }

echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(uname -srm), $(nproc --all) processors,"
echo "  cores given: $cores ($(taskset -c "$cores" nproc) of them)"
echo "  commit: $(git -C "$root" rev-parse --short HEAD)$(git -C "$root" diff --quiet HEAD || echo ' with uncommitted changes')"
echo "  Mesa: $(dpkg-query -W -f='${Version}' libgl1-mesa-dri 2> /dev/null || echo unknown)"
# Where the test programs keep the GL driver's compiled shaders
# (tests/support/ScratchHome.cpp): without them the tests step takes about half
# as much processor time again, so say whether a run found them.
shader_cache="${TMPDIR:-/tmp}/runner-test-shader-cache-$(id -u)"
if [[ -d "$shader_cache" ]]; then
  echo "  shader cache: $shader_cache, $(du -sh "$shader_cache" 2> /dev/null | cut -f1) before the first run"
else
  echo "  shader cache: none yet at $shader_cache (the first run compiles every shader)"
fi

# One timed ./test of the checkout at $1, labelled $2; its whole output is
# kept beside the report with the suffix $3.
measure() {
  local checkout="$1" label="$2" suffix="$3" output ticks_before ticks_after load_before status=0
  output="$(mktemp)"
  echo
  echo "== $label: $checkout"
  load_before="$(load)"
  read -r -a ticks_before <<< "$(core_ticks)"
  local start=$SECONDS
  # `time` of bash counts the run's own processor time, children included.
  local cpu_file
  cpu_file="$(mktemp)"
  { TIMEFORMAT='%U %S'; time taskset -c "$cores" "$checkout/test" > "$output" 2>&1; } 2> "$cpu_file" || status=$?
  local wall=$((SECONDS - start))
  read -r -a ticks_after <<< "$(core_ticks)"
  echo "  load average before: $load_before, after: $(load)"
  local hz
  hz="$(getconf CLK_TCK)"
  awk -v b0="${ticks_before[0]}" -v t0="${ticks_before[1]}" -v b1="${ticks_after[0]}" -v t1="${ticks_after[1]}" \
    -v hz="$hz" -v wall="$wall" -v status="$status" '
    NR == 1 { own = $1 + $2
      busy = (b1 - b0) / hz; total = (t1 - t0) / hz
      other = busy - own; if (other < 0) other = 0
      printf "  ./test: %d s wall, %.0f s CPU (exit status %d)\n", wall, own, status
      if (total > 0) printf "  its cores were %.0f%% busy, %.0f%% of their time with other work\n", 100 * busy / total, 100 * other / total
    }' "$cpu_file"
  sed -n '/^Times (/,$p' "$output" | sed 's/^/  /'
  if ((status != 0)); then
    echo "  the run failed; its last lines:"
    tail -n 30 "$output" | sed 's/^/    /'
  fi
  cp "$output" "${report%.txt}-$suffix.log"
  rm -f "$output" "$cpu_file"
}

if ((fresh_clone)); then
  scratch="$(mktemp -d "${TMPDIR:-/tmp}/runner-measure-XXXXXX")"
  trap 'rm -rf "$scratch"' EXIT
  git clone --quiet --no-hardlinks "$root" "$scratch/clone"
  measure "$scratch/clone" "first ./test of a fresh clone" first
  measure "$scratch/clone" "later ./test of the clone" later
else
  if [[ ! -f "$root/build/test/build.ninja" ]]; then
    echo "note: build/test does not exist yet; this run builds it (a first ./test)"
  fi
  measure "$root" "./test" test
fi
echo
echo "Written to $report"
