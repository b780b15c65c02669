# Sourced by ./test and tests/stress.sh: each run of CTest gets a temporary
# folder of its own and must leave it as it found it. Whatever the tests and
# the programs they start leave there, but Mesa's shader cache, is named and
# fails the run. The cache is a link to the one every run shares, so shaders
# are compiled once.
ctest_outer_tmp="${TMPDIR:-/tmp}"
ctest_shader_cache="runner-test-shader-cache-$(id -u)"
ctest_run_tmp=""

# ctest_leaving_nothing <build folder> <CTest arguments...>
ctest_leaving_nothing() {
  local folder="$1" status=0 left
  shift
  ctest_run_tmp="$(mktemp -d "$ctest_outer_tmp/runner-test-run-XXXXXX")"
  mkdir -p "$ctest_outer_tmp/$ctest_shader_cache"
  ln -s "$ctest_outer_tmp/$ctest_shader_cache" "$ctest_run_tmp/$ctest_shader_cache"
  (cd "$folder" && TMPDIR="$ctest_run_tmp" ctest "$@") || status=$?
  left="$(cd "$ctest_run_tmp" && find . -mindepth 1 -maxdepth 3 ! -path "./$ctest_shader_cache" | sort)"
  ctest_remove_run_folder
  if [[ -n "$left" ]]; then
    echo "The tests left this in their temporary folder:" >&2
    head -n 40 <<< "$left" >&2
    ((status)) || status=1
  fi
  return "$status"
}

# For the caller's EXIT trap: the folder of a run cut short goes too.
ctest_remove_run_folder() {
  [[ -z "$ctest_run_tmp" ]] || rm -rf "$ctest_run_tmp"
  ctest_run_tmp=""
}
