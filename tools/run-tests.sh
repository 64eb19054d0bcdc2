#!/usr/bin/env bash
# Runs every test suite: host (sanitizers), then for each Windows tree (the
# 32-bit build/win and the 64-bit build/win64, the same tests built twice)
# the Wine tests and the end-to-end tests of its programs, then the checks
# that look at both trees or at neither. Prints each runner's summary;
# exits non-zero when any suite fails.
set -u
: "${BUILD:=build}"
cd "$(dirname "$0")/.."
. tools/wine-env.sh

failed=()
run() {  # name, command...
  local name=$1; shift
  echo "== $name"
  local start=$SECONDS
  if "$@"; then echo "== $name: passed ($((SECONDS - start)) s)"
  else echo "== $name: FAILED ($((SECONDS - start)) s)"; failed+=("$name"); fi
}

run host "$BUILD/host/tests/host/host_tests" --gtest_brief=1

trap morv_wine_stop EXIT
morv_wine_start
# An end-to-end script that runs one tree's programs (tools/e2e-run.sh).
per_tree() { grep -q morv_e2e_run "$1"; }
for tree in win win64; do
  export MORV_WIN_DIR="$BUILD/$tree"
  run "windows $tree" wine "$MORV_WIN_DIR/bin/win_tests.exe" --gtest_brief=1
  for t in tests/e2e/*.sh; do
    [ -e "$t" ] && per_tree "$t" || continue
    run "e2e $(basename "$t" .sh) $tree" bash "$t"
  done
done
unset MORV_WIN_DIR
# One set of stored files for both builds: the same edit in each tree's
# favorites e2e writes the same profile, byte for byte.
same_profile() {
  local a="$BUILD/e2e/favorites/profile_added.txt" b="$BUILD/e2e-win64/favorites/profile_added.txt"
  [ -s "$a" ] && [ -s "$b" ] && cmp "$a" "$b"
}
run "both builds write the same profile" same_profile
for t in tests/e2e/*.sh; do
  [ -e "$t" ] && ! per_tree "$t" || continue
  run "e2e $(basename "$t" .sh)" bash "$t"
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "all test suites passed"
