#!/usr/bin/env bash
# End-to-end tests of Morvane2.exe: main_e2e.exe runs inside Wine's
# explorer desktop (taskbar and tray), starts the program from program
# folders it fills, drives it with the pointer and keys (xdotool) and checks
# it through the OS. Screenshots are saved as PNG under $BUILD/e2e/main/.
set -u
: "${BUILD:=build}"
cd "$(dirname "$0")/../.."
. tools/wine-env.sh
bin="$BUILD/win/bin"
out="$BUILD/e2e/main"
rm -rf "$out"
mkdir -p "$out"
shots=$(winepath -w "$out" 2>/dev/null)
xml="$out/results.xml"
# A fresh desktop name per run, so that the test's tray is its own.
desk="morv_main_e2e_$$"
# Bounded: every wait inside is bounded too; this is the backstop.
timeout 300 wine explorer "/desktop=$desk,1024x768" "$bin/main_e2e.exe" \
  "--shots=$shots" --gtest_brief=1 "$@" "--gtest_output=xml:$(winepath -w "$xml")" \
  >"$out/output.txt" 2>&1
rc=$?
cat "$out/output.txt"
if [ ! -s "$xml" ]; then echo "main e2e: no results (exit $rc)"; exit 1; fi
grep -o '<testsuites tests="[0-9]*" failures="[0-9]*"' "$xml"
if grep -q '<testsuites [^>]*failures="0"' "$xml" && ! grep -q '<testsuites [^>]*errors="[1-9]' "$xml"; then
  exit 0
fi
exit 1
