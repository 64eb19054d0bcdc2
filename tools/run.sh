#!/usr/bin/env bash
# Starts Morvane2 under Wine in an explorer desktop (taskbar and tray), from
# a program folder under the build tree that holds both programs, so that
# the hand-over to Morvane_Jr and back works as from an unpacked download.
set -eu
: "${BUILD:=build}"
cd "$(dirname "$0")/.."
. tools/wine-env.sh
prog=""
for p in Morvane2.exe Morvane_Jr.exe; do
  if [ -f "$BUILD/win/bin/$p" ]; then prog=$p; break; fi
done
if [ -z "$prog" ]; then
  echo "run: no program has been built yet (neither Morvane2.exe nor Morvane_Jr.exe)" >&2
  exit 1
fi
dir="$BUILD/program"
mkdir -p "$dir"
for p in Morvane2.exe Morvane_Jr.exe; do
  if [ -f "$BUILD/win/bin/$p" ]; then cp "$BUILD/win/bin/$p" "$dir/"; fi
done
trap morv_wine_stop EXIT
morv_wine_start
echo "run: $dir/$prog on display $DISPLAY"
cd "$dir"
wine explorer /desktop=shell,1024x768 "$prog" "$@"
