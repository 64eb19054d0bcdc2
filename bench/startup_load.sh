#!/usr/bin/env bash
# Start-up time of Morvane2 under Wine to a painted window, side by side in
# one run: the empty start, then a profile of 1,000 and 10,000 favorites
# (each file there, as tiny files), without and with their icon bitmaps in
# the cache, then a filter file of 1,000 and 10,000 names. Each start is measured by main_e2e.exe --startup-time, which gives
# up after 30 s (shown as "> 30000"). Figures, not a test.
#
#   bash bench/startup_load.sh          (after `make win`)
set -u
: "${BUILD:=build}"
cd "$(dirname "$0")/.."
. tools/wine-env.sh
bin="$MORV_WIN_DIR/bin"  # MORV_WIN_DIR=$BUILD/win64: the 64-bit tree
for f in Morvane2.exe main_e2e.exe; do
  [ -f "$bin/$f" ] || { echo "bench: $bin/$f missing (make win first)" >&2; exit 1; }
done
root="$BUILD/bench/startup_load"
rm -rf "$root"
mkdir -p "$root"
root=$(cd "$root" && pwd)
trap morv_wine_stop EXIT
morv_wine_start

# A program folder for one case: favorites and filter names.
make_case() {  # dir favorites names icons(0/1)
  local dir=$1 favs=$2 names=$3 icons=$4 wdir i
  mkdir -p "$dir/apps"
  cp "$bin/Morvane2.exe" "$bin/main_e2e.exe" "$dir/"
  wdir=$(winepath -w "$dir")
  if [ "$favs" -gt 0 ]; then
    {
      printf '[Morvane 2 - Hollowreed Software 2010]\r\n'
      for i in $(seq 1 "$favs"); do
        printf 'Prog%d.exe\t01\tNormal\t%s\\apps\\prog%d.exe\t\r\n' "$i" "$wdir" "$i"
      done
    } >"$dir/My Favs 1"
    (cd "$dir/apps" && for i in $(seq 1 "$favs"); do printf 'MZ' >"prog$i.exe"; done)
    if [ "$icons" -eq 1 ]; then
      mkdir -p "$dir/Cache"
      # A 16 x 16, 24-bit bitmap of one colour, once per favorite.
      python3 - "$dir/Cache" "$favs" <<'PY'
import struct, sys
folder, n = sys.argv[1], int(sys.argv[2])
px = bytes([0, 128, 255]) * 256
bmp = (b"BM" + struct.pack("<IHHI", 54 + len(px), 0, 0, 54) +
       struct.pack("<IiiHHIIiiII", 40, 16, 16, 1, 24, 0, len(px), 0, 0, 0, 0) + px)
for i in range(1, n + 1):
    with open(f"{folder}/prog{i}.exe.bmp", "wb") as f:
        f.write(bmp)
PY
    fi
  fi
  if [ "$names" -gt 0 ]; then
    for i in $(seq 1 "$names"); do printf 'Filtered%d.exe\r\n' "$i"; done >"$dir/FileFilter"
  fi
}

measure() {  # dir; prints the start-up milliseconds
  local dir=$1 out="$1/startup.txt" wdir ms
  wdir=$(winepath -w "$dir")
  wine reg delete 'HKCU\Software\Hollowreed\Morvane2' /f >/dev/null 2>&1
  (cd "$dir" && exec wine explorer /desktop=bench,1024x768 main_e2e.exe --startup-time "$wdir" \
    >"$out" 2>/dev/null) &
  local waiter=$!
  for _ in $(seq 400); do
    grep -q '^windows_pid' "$out" 2>/dev/null && break
    kill -0 "$waiter" 2>/dev/null || break
    sleep 0.1
  done
  ms=$(tr -d '\r' <"$out" 2>/dev/null | awk '/^startup_ms/ {print $2}')
  echo "${ms:-> 30000}"
  # Every program of this case goes, with the prefix's server.
  wineserver -k >/dev/null 2>&1
  wait "$waiter" 2>/dev/null
  morv_wine_start
}

printf '%-38s %16s\n' "start-up (Morvane2 under Wine)" "ms to window"
for load in "0 0 0" "1000 0 0" "10000 0 0" "1000 0 1" "10000 0 1" "0 1000 0" "0 10000 0"; do
  set -- $load
  dir="$root/favs$1-names$2-icons$3"
  make_case "$dir" "$1" "$2" "$3"
  label="$1 favorites, $2 filter names"
  [ "$3" -eq 1 ] && label="$1 favorites with cached icons"
  printf '%-38s %16s\n' "$label" "$(measure "$dir")"
done
