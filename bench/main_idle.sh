#!/usr/bin/env bash
# Idle cost of Morvane2, in one run: CPU seconds per minute and peak working
# set of the main program among 50 fixture processes with a 20-favorite
# profile (Auto Set on), first with its window shown, then hidden in the
# tray (its close box clicked with xdotool), beside the floors: a program
# that only runs a 500 ms timer, and one that also takes one process
# snapshot per tick (morv_fixture.exe --timer 500 [--tick-snapshot]). Also
# the start-up time to a painted window, and the OpenProcess calls of the
# program's own code per stable tick (a relay trace, second start).
# Measured from outside, on the Linux process behind each Windows process
# (/proc/PID/stat utime+stime, /proc/PID/status VmHWM). Figures, not a test.
#
#   bash bench/main_idle.sh [SECONDS]     (default 60 per phase; after `make win`)
set -u
: "${BUILD:=build}"
cd "$(dirname "$0")/.."
seconds=${1:-60}
. tools/wine-env.sh
bin="$MORV_WIN_DIR/bin"  # MORV_WIN_DIR=$BUILD/win64: the 64-bit tree
for f in Morvane2.exe morv_fixture.exe main_e2e.exe; do
  [ -f "$bin/$f" ] || { echo "bench: $bin/$f missing (make win first)" >&2; exit 1; }
done
command -v xdotool >/dev/null || { echo "bench: xdotool missing (make deps)" >&2; exit 1; }
dir="$BUILD/bench/main_idle"
rm -rf "$dir"
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
cp "$bin/Morvane2.exe" "$bin/morv_fixture.exe" "$bin/main_e2e.exe" "$dir/"
# 19 more favorites that exist but do not run (the loader drops missing ones).
for i in $(seq 1 19); do cp "$bin/morv_fixture.exe" "$dir/tool$i.exe"; done
pids=()
main_pid=""
cleanup() {
  [ -n "$main_pid" ] && kill "$main_pid" 2>/dev/null
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wine reg delete 'HKCU\Software\Wine\Debug' /v RelayInclude /f >/dev/null 2>&1
  morv_wine_stop
}
trap cleanup EXIT
morv_wine_start

wdir=$(winepath -w "$dir")
{
  printf '[Morvane 2 - Hollowreed Software 2010]\r\n'
  printf 'Morv_fixture.exe\t0\tBelow\t%s\\morv_fixture.exe\t\r\n' "$wdir"
  for i in $(seq 1 19); do printf 'Tool%d.exe\t01\tHigh\t%s\\tool%d.exe\t\r\n' "$i" "$wdir" "$i"; done
} >"$dir/My Favs 1"
wine reg delete 'HKCU\Software\Hollowreed\Morvane2' /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Hollowreed\Morvane2' /v AutoSet /d 1 /f >/dev/null 2>&1

# The Linux process that runs a Windows program is not always the one
# `wine` was started as: a 64-bit program gets a process of its own and
# the first one stays as "start.exe /exec ...". Each floor is found by its
# command line as Wine shows it, the launcher left out.
find_cmd() {  # fixed text of the command line; prints the pid
  local p c
  for p in /proc/[0-9]*; do
    c=$(tr '\0' ' ' 2>/dev/null <"$p/cmdline")
    case "$c" in start.exe*) continue ;; esac
    if printf '%s' "$c" | grep -qF -- "$1"; then
      basename "$p"
      return
    fi
  done
}
start() {  # exe args... ; prints the Linux pid of the Windows process
  (cd "$dir" && exec wine "$@" >/dev/null 2>&1) &
  echo $!
}
# Starts Morvane2 in the explorer desktop (which stays while the program
# runs); prints its start-up time.
start_main() {
  local out="$dir/startup.txt"
  rm -f "$out"
  (cd "$dir" && exec wine explorer /desktop=bench,1024x768 main_e2e.exe --startup-time "$wdir" \
    >"$out" 2>/dev/null) &
  desktop_pid=$!
  for _ in $(seq 600); do grep -q '^windows_pid' "$out" 2>/dev/null && break; sleep 0.1; done
  tr -d '\r' <"$out" | awk '/^startup_ms/ {print $2}'
}

echo "bench: starting 50 fixture processes"
life=$(( (3 * seconds + 180) * 1000 ))
for i in $(seq 1 "${MORV_BENCH_FIXTURES:-50}"); do pids+=("$(start morv_fixture.exe --exit-after "$life")"); done
sleep 10
pids+=("$(start morv_fixture.exe --timer 500 --exit-after "$life")")
pids+=("$(start morv_fixture.exe --timer 500 --tick-snapshot --exit-after "$life")")
sleep 2
floor=$(find_cmd 'morv_fixture.exe --timer 500 --exit-after')
snap=$(find_cmd 'morv_fixture.exe --timer 500 --tick-snapshot')
[ -n "$floor" ] && [ -n "$snap" ] || { echo "bench: the floor programs did not start" >&2; exit 1; }
desktop_pid=""
start_main >"$dir/startup_ms.txt"
startup_ms=$(cat "$dir/startup_ms.txt")
pids+=("$desktop_pid")
sleep 1
main_pid=$(find_cmd 'main_idle\Morvane2.exe')
if [ -z "$main_pid" ]; then echo "bench: Morvane2 did not start" >&2; exit 1; fi
# Warm-up: the first passes over the 50 new processes.
sleep 10

ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
hwm() { awk '/^VmHWM/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }
hz=$(getconf CLK_TCK)
measure() {  # pid... ; prints the tick counts after $seconds, one per pid
  local before=() p i=0
  for p in "$@"; do before+=("$(ticks "$p")"); done
  sleep "$seconds"
  for p in "$@"; do echo $(( $(ticks "$p") - before[i] )); i=$((i + 1)); done
}

echo "bench: window shown, measuring for $seconds s"
read -r mv fv sv < <(measure "$main_pid" "$floor" "$snap" | xargs)
# The close box of the centred 883 x 445 window hides it to the tray.
xdotool mousemove 940 173 click 1
sleep 3
echo "bench: window hidden, measuring for $seconds s"
read -r mh fh sh < <(measure "$main_pid" "$floor" "$snap" | xargs)
main_hwm=$(hwm "$main_pid"); floor_hwm=$(hwm "$floor"); snap_hwm=$(hwm "$snap")
for p in "$main_pid" "$floor" "$snap"; do
  [ -e "/proc/$p" ] || { echo "bench: a measured process ended early" >&2; exit 1; }
done

# OpenProcess calls made by the program's own code (return address in its
# image, 004xxxxx) per tick while nothing starts or ends.
kill "$main_pid"; main_pid=""
sleep 2
wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /d 'kernel32.OpenProcess' /f >/dev/null 2>&1
relay="$dir/relay.txt"
(cd "$dir" && WINEDEBUG=+relay exec wine explorer /desktop=bench,1024x768 Morvane2.exe \
  2>"$relay" >/dev/null) &
pids+=("$!")
sleep 15
before=$(grep -c 'Call KERNEL32.OpenProcess.*ret=004' "$relay")
sleep 10
after=$(grep -c 'Call KERNEL32.OpenProcess.*ret=004' "$relay")
main_pid=$(find_cmd 'main_idle\Morvane2.exe')

awk -v mv="$mv" -v mh="$mh" -v fv="$fv" -v fh="$fh" -v sv="$sv" -v sh="$sh" -v hz="$hz" \
    -v s="$seconds" -v mw="$main_hwm" -v fw="$floor_hwm" -v sw="$snap_hwm" \
    -v st="$startup_ms" -v opens=$((after - before)) 'BEGIN {
  c = 60 / s / hz
  printf "%-44s %14s %16s\n", "process (50 fixtures, 20 favorites, Auto Set)", "CPU s/minute", "peak WS (MiB)"
  printf "%-44s %14.3f %16s\n", "Morvane2.exe, window shown", mv * c, ""
  printf "%-44s %14.3f %16.1f\n", "Morvane2.exe, hidden in the tray", mh * c, mw / 1024
  printf "%-44s %14.3f %16.1f\n", "floor: 500 ms timer only", (fv + fh) / 2 * c, fw / 1024
  printf "%-44s %14.3f %16.1f\n", "floor: timer + one snapshot per tick", (sv + sh) / 2 * c, sw / 1024
  snapf = (sv + sh) / 2 * c
  if (snapf > 0) printf "ratio to the snapshot floor: shown %.2f x (goal <= 2), hidden %.2f x (goal <= 1.25)\n", mv * c / snapf, mh * c / snapf
  printf "start-up to a painted window: %s ms\n", st
  printf "OpenProcess calls of the program per stable tick: %.2f (20 ticks)\n", opens / 20
}'
