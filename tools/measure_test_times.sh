#!/usr/bin/env bash
# Times ./test (and ./play) on a given set of cores (two by default) and writes
# down how busy the machine was meanwhile, so a figure can be checked against
# the load it was taken at.
#
#   tools/measure_test_times.sh [--cores LIST] [--fresh-clone | --fresh-root]
#
# Without an option it times one `./test` of this checkout: a later run when
# the build is current. With --fresh-clone it clones this checkout's HEAD into a
# scratch folder and times that clone's first `./test` and then a later one
# (the compiler cache and the driver's shader cache of this user stay as they
# are; say so beside the figures). With --fresh-root it does what a newcomer
# on a new machine does, in a minimal Debian 12 made for the purpose
# (debootstrap's minbase, as root, which debootstrap and chroot need): installs
# git, clones HEAD, runs the first `./play --headless` (the packages are timed
# on their own, as the set-up step that command begins with), a later one, the
# first `./test` and a later one, and measures the checkout and the packages;
# the root is made afresh for each measurement (its download is kept in
# build/measure-times/) and removed after. Each timed step's table of steps
# is kept, with the load average before and after it and how busy its cores
# were with other work: the share of the cores' time that neither the run nor
# idleness took. The report goes to standard output and to build/measure-times/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

cores="0,1"
mode=checkout
while (($#)); do
  case "$1" in
    --cores) cores="${2:?--cores needs a list such as 0,1}"; shift 2 ;;
    --fresh-clone) mode=clone; shift ;;
    --fresh-root) mode=root; shift ;;
    -h | --help) sed -n '2,22p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument: $1 (see --help)" >&2; exit 2 ;;
  esac
done
if ! taskset -c "$cores" true 2> /dev/null; then
  echo "cannot run on cores $cores: $(taskset -c "$cores" true 2>&1)" >&2
  exit 2
fi
if [[ "$mode" == root ]]; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "--fresh-root makes and enters a Debian root: run it as root" >&2
    exit 2
  fi
  if ! command -v debootstrap > /dev/null; then
    echo "--fresh-root needs debootstrap (apt-get install debootstrap)" >&2
    exit 2
  fi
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
if [[ "$mode" != root ]]; then
  echo "  Mesa: $(dpkg-query -W -f='${Version}' libgl1-mesa-dri 2> /dev/null || echo unknown)"
  # Where the test programs keep the GL driver's compiled shaders
  # (tests/support/test_environment.txt): without them the tests step takes about
  # half as much processor time again, so say whether a run found them.
  shader_cache="${TMPDIR:-/tmp}/runner-test-shader-cache-$(id -u)"
  if [[ -d "$shader_cache" ]]; then
    echo "  shader cache: $shader_cache, $(du -sh "$shader_cache" 2> /dev/null | cut -f1) before the first run"
  else
    echo "  shader cache: none yet at $shader_cache (the first run compiles every shader)"
  fi
fi

# One timed command on the cores, labelled $1; its whole output is kept beside
# the report with the suffix $2; the rest is the command.
measure() {
  local label="$1" suffix="$2" output ticks_before ticks_after load_before status=0
  shift 2
  output="$(mktemp)"
  echo
  echo "== $label"
  load_before="$(load)"
  read -r -a ticks_before <<< "$(core_ticks)"
  local start
  start="$(date +%s.%N)"
  # `time` of bash counts the run's own processor time, children included.
  local cpu_file
  cpu_file="$(mktemp)"
  { TIMEFORMAT='%U %S'; time taskset -c "$cores" "$@" > "$output" 2>&1; } 2> "$cpu_file" || status=$?
  local wall
  wall="$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')"
  read -r -a ticks_after <<< "$(core_ticks)"
  echo "  load average before: $load_before, after: $(load)"
  local hz
  hz="$(getconf CLK_TCK)"
  awk -v b0="${ticks_before[0]}" -v t0="${ticks_before[1]}" -v b1="${ticks_after[0]}" -v t1="${ticks_after[1]}" \
    -v hz="$hz" -v wall="$wall" -v status="$status" '
    NR == 1 { own = $1 + $2
      busy = (b1 - b0) / hz; total = (t1 - t0) / hz
      other = busy - own; if (other < 0) other = 0
      printf "  took %.1f s wall, %.0f s CPU (%.0f user, %.0f system; exit status %d)\n", wall, own, $1, $2, status
      if (total > 0) printf "  its cores were %.0f%% busy, %.0f%% of their time with other work\n", 100 * busy / total, 100 * other / total
    }' "$cpu_file"
  sed -n '/^Times (/,$p' "$output" | sed 's/^/  /'
  grep -E '^(Installing:|Installed) ' "$output" | sed 's/^/  set-up: /' || true
  if ((status != 0)); then
    echo "  the step failed; its last lines:"
    tail -n 30 "$output" | sed 's/^/    /'
  fi
  cp "$output" "${report%.txt}-$suffix.log"
  rm -f "$output" "$cpu_file"
  return "$status"
}

# The command that runs what follows it inside the Debian root at $1 as its
# root user, with the mounts a booted machine has (kept private to the
# command) and a login's clean environment.
root_command() {
  in_root=(unshare --mount --propagation private bash -c '
    set -e
    r="$1"; shift
    mount -t proc proc "$r/proc"
    mount -t sysfs sysfs "$r/sys"
    mount --rbind /dev "$r/dev"
    mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$r/dev/shm"
    mount -t tmpfs -o mode=755 tmpfs "$r/run"
    exec chroot "$r" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
  ' in_root "$1")
}

case "$mode" in
  checkout)
    if [[ ! -f "$root/build/test/build.ninja" ]]; then
      echo "note: build/test does not exist yet; this run builds it (a first ./test)"
    fi
    measure "./test of $root" test "$root/test"
    ;;
  clone)
    scratch="$(mktemp -d "${TMPDIR:-/tmp}/runner-measure-XXXXXX")"
    trap 'rm -rf "$scratch"' EXIT
    git clone --quiet --no-hardlinks "$root" "$scratch/clone"
    measure "first ./test of a fresh clone" first "$scratch/clone/test"
    measure "later ./test of the clone" later "$scratch/clone/test"
    ;;
  root)
    # The download of a minimal Debian 12, made once and unpacked afresh for
    # each measurement: what a new machine has before the first command.
    pristine="$report_dir/debian-12-minbase.tar"
    if [[ ! -f "$pristine" ]]; then
      staging="$report_dir/debian-12-minbase.staging"
      rm -rf "$staging"
      echo "making $pristine with debootstrap (once)"
      debootstrap --variant=minbase bookworm "$staging" http://deb.debian.org/debian > "$report_dir/debootstrap.log" 2>&1
      tar -C "$staging" -cf "$pristine.tmp" .
      mv "$pristine.tmp" "$pristine"
      rm -rf "$staging"
    fi
    fresh="$(mktemp -d "$report_dir/root-XXXXXX")"
    trap 'rm -rf --one-file-system "$fresh"' EXIT
    tar -C "$fresh" -xf "$pristine"
    cp /etc/resolv.conf "$fresh/etc/resolv.conf"
    echo "  root: $fresh (Debian $(cat "$fresh/etc/debian_version"), minbase)"
    root_command "$fresh"
    measure "apt-get install -y git" git "${in_root[@]}" sh -c 'apt-get update -q && apt-get install -y -q git'
    # As the README's "Getting the code" does; the clone's origin is this checkout.
    git clone --quiet --no-hardlinks "$root" "$fresh/root/runner"
    measure "the packages of the first command (tools/setup.sh)" packages "${in_root[@]}" /root/runner/tools/setup.sh
    grep -E 'newly installed|^Need to get' "$fresh/root/runner/build/setup.log" | sed 's/^/  apt: /' || true
    measure "first ./play --headless --frames 60 --screenshot x.png" first-play \
      "${in_root[@]}" sh -c 'cd /root/runner && ./play --headless --frames 60 --screenshot x.png'
    measure "later ./play --headless --frames 60 --screenshot x.png" later-play \
      "${in_root[@]}" sh -c 'cd /root/runner && ./play --headless --frames 60 --screenshot x.png'
    measure "first ./test" first-test "${in_root[@]}" sh -c 'cd /root/runner && ./test'
    measure "later ./test, nothing changed" later-test "${in_root[@]}" sh -c 'cd /root/runner && ./test'
    echo
    echo "== sizes"
    echo "  the checkout with its builds: $(du -sh "$fresh/root/runner" | cut -f1)"
    for build in "$fresh"/root/runner/build/*/; do
      echo "    $(basename "$build"): $(du -sh "$build" | cut -f1)"
    done
    echo "  the compiler cache: $(du -sh "$fresh/root/.cache/ccache" 2> /dev/null | cut -f1 || echo none)"
    echo "  the root besides (the packages): $(du -sh --exclude=root "$fresh" | cut -f1)"
    echo "  left in its temporary folder: $(ls "$fresh/tmp" | tr '\n' ' ')"
    ;;
esac
echo
echo "Written to $report"
