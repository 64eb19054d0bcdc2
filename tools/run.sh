#!/usr/bin/env bash
# Starts the program under Wine in an explorer desktop (taskbar and tray),
# from a program folder under the build tree.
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
cp "$BUILD/win/bin/$prog" "$dir/"
trap morv_wine_stop EXIT
morv_wine_start
echo "run: $dir/$prog on display $DISPLAY"
cd "$dir"
wine explorer /desktop=shell,1024x768 "$prog" "$@"
