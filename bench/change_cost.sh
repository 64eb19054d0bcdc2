#!/usr/bin/env bash
# What a change of the process set costs Morvane2, in one run: among N
# sleeping fixture processes (default 300; MORV_BENCH_FIXTURES), with Auto
# Set on and a favorite of one of them, the OpenProcess calls of the
# program's own code (a relay trace: return address inside its image,
# 004xxxxx) over 10 s while nothing starts or ends, and over the 6 s after
# one short process starts and ends; first with the window shown, then
# started hidden in the tray ("MiniMe"). One of the processes is a favorite
# (fav.exe), the others are not. Figures, not a test.
#
#   bash bench/change_cost.sh          (after `make win`)
set -u
: "${BUILD:=build}"
cd "$(dirname "$0")/.."
. tools/wine-env.sh
bin="$BUILD/win/bin"
for f in Morvane2.exe morv_fixture.exe; do
  [ -f "$bin/$f" ] || { echo "bench: $bin/$f missing (make win first)" >&2; exit 1; }
done
count=${MORV_BENCH_FIXTURES:-300}
dir="$BUILD/bench/change_cost"
rm -rf "$dir"
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
cp "$bin/Morvane2.exe" "$bin/morv_fixture.exe" "$dir/"
cp "$bin/morv_fixture.exe" "$dir/short.exe"
cp "$bin/morv_fixture.exe" "$dir/fav.exe"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wine reg delete 'HKCU\Software\Wine\Debug' /v RelayInclude /f >/dev/null 2>&1
  morv_wine_stop
}
trap cleanup EXIT
morv_wine_start

wdir=$(winepath -w "$dir")
printf '[Morvane 2 - Hollowreed Software 2010]\r\nFav.exe\t0\tBelow\t%s\\fav.exe\t\r\n' \
  "$wdir" >"$dir/My Favs 1"

start() {  # exe args... ; prints the Linux pid of the Windows process
  (cd "$dir" && exec wine "$@" >/dev/null 2>&1) &
  echo $!
}
opens() { grep -c 'Call KERNEL32.OpenProcess.*ret=004' "$1"; }
results=()
# Each phase in a prefix of its own processes: its wineserver is ended at
# the phase's end, so nothing of one phase writes into the other's trace.
for phase in shown hidden; do
  echo "bench: $phase: starting $count fixture processes"
  pids=("$(start fav.exe --exit-after 900000)")
  for _ in $(seq 2 "$count"); do pids+=("$(start morv_fixture.exe --exit-after 900000)"); done
  sleep 15
  wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /d 'kernel32.OpenProcess' /f >/dev/null 2>&1
  wine reg delete 'HKCU\Software\Hollowreed\Morvane2' /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Hollowreed\Morvane2' /v AutoSet /d 1 /f >/dev/null 2>&1
  [ "$phase" = hidden ] && wine reg add 'HKCU\Software\Hollowreed\Morvane2' /v MiniMe /d 1 /f \
    >/dev/null 2>&1
  relay="$dir/relay-$phase.txt"
  (cd "$dir" && WINEDEBUG=+relay exec wine explorer "/desktop=bench_$phase,1024x768" Morvane2.exe \
    2>"$relay" >/dev/null) &
  pids+=("$!")
  sleep 25  # the start and the passes over every process
  a=$(opens "$relay")
  sleep 10
  b=$(opens "$relay")
  pids+=("$(start short.exe --exit-after 1000)")
  sleep 6
  c=$(opens "$relay")
  results+=("$phase $((b - a)) $((c - b))")
  wine reg delete 'HKCU\Software\Wine\Debug' /v RelayInclude /f >/dev/null 2>&1
  wineserver -k >/dev/null 2>&1
  pids=()
  sleep 2
  morv_wine_start
done

printf '%-32s %22s %26s\n' "Morvane2 ($count processes)" "OpenProcess, 10 s stable" \
  "OpenProcess, one short process"
for r in "${results[@]}"; do
  set -- $r
  printf '%-32s %22s %26s\n' "window $1" "$2" "$3"
done
