#!/usr/bin/env bash
# Idle cost of Morvane_Jr: CPU seconds per minute and peak working set of
# the companion's process while it runs a 20-favorite profile among 50
# fixture processes, beside the same figures for the floor (a program that
# only runs a 500 ms timer: morv_fixture.exe --timer 500). Measured from
# outside, on the Linux process behind each Windows process
# (/proc/PID/stat utime+stime, /proc/PID/status VmHWM). Figures, not a test.
#
#   bash bench/companion_idle.sh [SECONDS]     (default 60; after `make win`)
set -u
: "${BUILD:=build}"
cd "$(dirname "$0")/.."
seconds=${1:-60}
. tools/wine-env.sh
bin="$BUILD/win/bin"
for f in Morvane_Jr.exe morv_fixture.exe; do
  [ -f "$bin/$f" ] || { echo "bench: $bin/$f missing (make win first)" >&2; exit 1; }
done
dir="$BUILD/bench/companion_idle"
rm -rf "$dir"
mkdir -p "$dir"
cp "$bin/Morvane_Jr.exe" "$bin/morv_fixture.exe" "$dir/"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  morv_wine_stop
}
trap cleanup EXIT
morv_wine_start

wdir=$(winepath -w "$dir")
# 20 favorites: the fixture (50 running copies) and 19 programs not running.
{
  printf '[Morvane 2 - Hollowreed Software 2010]\r\n'
  printf 'Morv_fixture.exe\t0\tBelow\t%s\\morv_fixture.exe\t\r\n' "$wdir"
  for i in $(seq 1 19); do
    printf 'Tool%d.exe\t01\tHigh\tC:\\Program Files\\Tool %d\\tool%d.exe\t\r\n' "$i" "$i" "$i"
  done
} >"$dir/My Favs 1"

start() {  # exe args... ; prints the Linux pid of the Windows process
  (cd "$dir" && exec wine "$@" >/dev/null 2>&1) &
  echo $!
}
echo "bench: starting 50 fixture processes"
life=$(( (seconds + 120) * 1000 ))
for i in $(seq 1 "${MORV_BENCH_FIXTURES:-50}"); do pids+=("$(start morv_fixture.exe --exit-after "$life")"); done
sleep 10
jr=$(start Morvane_Jr.exe); pids+=("$jr")
floor=$(start morv_fixture.exe --timer 500 --exit-after "$life"); pids+=("$floor")
# Warm-up: start-up, the first passes over the 50 new processes.
sleep 10

ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
hwm() { awk '/^VmHWM/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }
hz=$(getconf CLK_TCK)
j0=$(ticks "$jr"); f0=$(ticks "$floor")
echo "bench: measuring for $seconds s"
sleep "$seconds"
j1=$(ticks "$jr"); f1=$(ticks "$floor")
jh=$(hwm "$jr"); fh=$(hwm "$floor")
if [ ! -e "/proc/$jr" ] || [ ! -e "/proc/$floor" ]; then
  echo "bench: a measured process ended early" >&2
  exit 1
fi
awk -v j=$((j1 - j0)) -v f=$((f1 - f0)) -v hz="$hz" -v s="$seconds" -v jh="$jh" -v fh="$fh" 'BEGIN {
  jc = j / hz * 60 / s; fc = f / hz * 60 / s
  printf "%-34s %14s %16s\n", "process (50 fixtures, 20 favorites)", "CPU s/minute", "peak WS (MiB)"
  printf "%-34s %14.3f %16.1f\n", "Morvane_Jr.exe", jc, jh / 1024
  printf "%-34s %14.3f %16.1f\n", "floor: 500 ms timer only", fc, fh / 1024
  if (fc > 0) printf "ratio CPU %.2f x, ", jc / fc; else printf "ratio CPU n/a (floor 0), ";
  printf "working set %.2f x\n", jh / fh
}'
