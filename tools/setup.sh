#!/usr/bin/env bash
# Installs the Debian packages in tools/packages.txt, and in each further list
# named as an argument, that are not installed yet. Says one line a step; apt's
# and dpkg's own output goes to build/setup.log, whose tail is shown when a
# step fails.
#
#   tools/setup.sh [LIST...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

wanted=()
for list in "$here/packages.txt" "$@"; do
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    wanted+=("$pkg")
  done < "$list"
done
# One question to dpkg for all of them: a later ./play waits for this.
declare -A installed=()
while read -r pkg status; do
  [[ "$status" == "install ok installed" ]] && installed["$pkg"]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2> /dev/null || true)
missing=()
for pkg in "${wanted[@]}"; do
  [[ -n "${installed[$pkg]:-}" ]] || missing+=("$pkg")
done
((${#missing[@]})) || exit 0

mkdir -p "$here/../build"
log="$(cd "$here/../build" && pwd)/setup.log"
: > "$log"
sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
# apt's progress and debconf's notes would bury the line that says what is
# going on; a failure shows the log's end.
failed() {
  echo "setup: installing failed; the end of $log:" >&2
  tail -n 30 "$log" >&2
  exit 1
}
echo "Installing: ${missing[*]} (apt's output goes to $log)"
$sudo apt-get update -q >> "$log" 2>&1 || failed
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends -o Dpkg::Use-Pty=0 \
  "${missing[@]}" >> "$log" 2>&1 || failed
echo "Installed ${#missing[@]} packages and what they need."
