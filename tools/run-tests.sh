#!/usr/bin/env bash
# Runs every test suite: host (sanitizers), Windows (under Wine), end to end.
# Prints each runner's summary; exits non-zero when any suite fails.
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
run windows wine "$BUILD/win/bin/win_tests.exe" --gtest_brief=1
for t in tests/e2e/*.sh; do
  [ -e "$t" ] || continue
  run "e2e $(basename "$t" .sh)" bash "$t"
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "all test suites passed"
