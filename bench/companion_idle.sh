#!/usr/bin/env bash
# Idle cost of Morvane_Jr against three floors, measured in the same minute:
#   companion  Morvane_Jr.exe with a 20-favorite profile
#   timer      morv_fixture.exe --timer 500 (a program that only runs a
#              500 ms timer)
#   enum       the same, plus one EnumProcesses per tick into a buffer
#              that fits
#   snapshot   the same, plus one NtQuerySystemInformation
#              (SystemProcessInformation) per tick
# Each runs in a Wine prefix of its own beside the same 50 sleeping fixture
# processes (EnumProcesses lists the processes of its prefix; an
# enumeration's cost grows with them), so that each prefix's wineserver,
# which does the enumerations on the programs' behalf, is measured for one
# program only. Figures from outside, on the Linux processes: CPU seconds
# per minute (/proc/PID/stat utime + stime) of the program and of its
# wineserver, and the program's peak working set (/proc/PID/status VmHWM).
# A fifth row, not a floor, shows what a shown window adds under Wine (the
# X11 driver, GDI, fonts): the enumeration floor with a window.
#
# Then the calls of the companion's stable ticks, from a relay trace cut to
# the functions below and to the program's own call sites (ret=004...),
# counted per tick (the main window look-up, FindWindowA, is one per tick).
#
#   bash bench/companion_idle.sh [SECONDS]     (default 60; after `make win`)
# Figures, not a test.
set -u
: "${BUILD:=build}"
cd "$(dirname "$0")/.."
seconds=${1:-60}
fixtures=${MORV_BENCH_FIXTURES:-50}
. tools/wine-env.sh
bin="$BUILD/win/bin"
for f in Morvane_Jr.exe morv_fixture.exe; do
  [ -f "$bin/$f" ] || { echo "bench: $bin/$f missing (make win first)" >&2; exit 1; }
done
dir="$(pwd)/$BUILD/bench/companion_idle"
names=(companion timer enum snapshot window)
declare -A what=(
  [companion]="Morvane_Jr.exe (20 favorites)"
  [timer]="floor: 500 ms timer"
  [enum]="floor: timer + EnumProcesses"
  [snapshot]="floor: timer + snapshot"
  [window]="ref: enum floor + a window"
)
life=$(( (seconds + 300) * 1000 ))
# (The companion's command line takes no --exit-after: "exit" in any part
# is its one-shot mode.)
declare -A cmd=(
  [companion]="Morvane_Jr.exe"
  [timer]="morv_fixture.exe --timer 500 --exit-after $life"
  [enum]="morv_fixture.exe --timer 500 --tick-enum --exit-after $life"
  [snapshot]="morv_fixture.exe --timer 500 --tick-snapshot --exit-after $life"
  [window]="morv_fixture.exe --timer 500 --tick-enum --window Reference --exit-after $life"
)

pids=()          # every Linux process we started, ended by id at exit
declare -A server prog
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  for n in "${names[@]}"; do
    [ -n "${server[$n]:-}" ] && kill "${server[$n]}" 2>/dev/null
  done
  morv_wine_stop
}
trap cleanup EXIT

# The base prefix (created once per build tree), copied for each program.
morv_wine_start
wineserver -k >/dev/null 2>&1 || true
wineserver -w 2>/dev/null || true
rm -rf "$dir"
mkdir -p "$dir/app"
cp "$bin/Morvane_Jr.exe" "$bin/morv_fixture.exe" "$dir/app/"
base="$WINEPREFIX"
for n in "${names[@]}"; do
  # Hard links for the files Wine only reads; the registry is rewritten
  # in place of a rename, so those get copies of their own.
  cp -al "$base" "$dir/prefix-$n"
  for r in "$base"/*.reg; do cp --remove-destination "$r" "$dir/prefix-$n/"; done
done

# One persistent wineserver per prefix, started here so that its Linux
# pid is known.
for n in "${names[@]}"; do
  WINEPREFIX="$dir/prefix-$n" wineserver -f -p >/dev/null 2>&1 &
  server[$n]=$!
done
sleep 1
for n in "${names[@]}"; do
  [ -e "/proc/${server[$n]}" ] || { echo "bench: the wineserver of $n did not start" >&2; exit 1; }
done

in_prefix() {  # name, command... (runs with that prefix)
  local n=$1; shift
  WINEPREFIX="$dir/prefix-$n" "$@"
}
start() {  # name, exe args... ; prints the Linux pid of the Windows process
  local n=$1; shift
  (cd "$dir/app" && WINEPREFIX="$dir/prefix-$n" exec wine "$@" >/dev/null 2>&1) &
  echo $!
}

# 20 favorites: the fixture (50 running copies) and 19 programs not running.
wdir=$(in_prefix companion winepath -w "$dir/app" 2>/dev/null)
{
  printf '[Morvane 2 - Hollowreed Software 2010]\r\n'
  printf 'Morv_fixture.exe\t0\tBelow\t%s\\morv_fixture.exe\t\r\n' "$wdir"
  for i in $(seq 1 19); do
    printf 'Tool%d.exe\t01\tHigh\tC:\\Program Files\\Tool %d\\tool%d.exe\t\r\n' "$i" "$i" "$i"
  done
} >"$dir/app/My Favs 1"

echo "bench: ${#names[@]} prefixes, $fixtures sleeping fixtures in each"
for n in "${names[@]}"; do
  (for i in $(seq 1 "$fixtures"); do
     (cd "$dir/app" && WINEPREFIX="$dir/prefix-$n" exec wine morv_fixture.exe --exit-after "$life" \
        >/dev/null 2>&1) &
     echo $! >>"$dir/fixtures.pids"
     sleep 0.2
   done) &
done
started_fixtures() { [ -f "$dir/fixtures.pids" ] && wc -l <"$dir/fixtures.pids" || echo 0; }
while [ "$(started_fixtures)" -lt $((${#names[@]} * fixtures)) ]; do sleep 1; done
mapfile -t fixture_pids <"$dir/fixtures.pids"
pids+=("${fixture_pids[@]}")
sleep 10
for n in "${names[@]}"; do
  # shellcheck disable=SC2086
  prog[$n]=$(start "$n" ${cmd[$n]})
  pids+=("${prog[$n]}")
done
# Warm-up: start-up, and the companion's first passes over the new processes.
sleep 15

ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
hwm() { awk '/^VmHWM/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }
hz=$(getconf CLK_TCK)
declare -A p0 s0 p1 s1 peak
for n in "${names[@]}"; do p0[$n]=$(ticks "${prog[$n]}"); s0[$n]=$(ticks "${server[$n]}"); done
echo "bench: measuring for $seconds s"
sleep "$seconds"
for n in "${names[@]}"; do
  p1[$n]=$(ticks "${prog[$n]}"); s1[$n]=$(ticks "${server[$n]}"); peak[$n]=$(hwm "${prog[$n]}")
  if [ ! -e "/proc/${prog[$n]}" ]; then echo "bench: $n ended early" >&2; exit 1; fi
done

{
  for n in "${names[@]}"; do
    echo "$n|${what[$n]}|$((p1[$n] - p0[$n]))|$((s1[$n] - s0[$n]))|${peak[$n]}"
  done
} | awk -F'|' -v hz="$hz" -v s="$seconds" -v fx="$fixtures" '
  { k[NR] = $1; name[NR] = $2; c[NR] = $3 / hz * 60 / s; w[NR] = $4 / hz * 60 / s; m[NR] = $5
    if ($1 == "enum") e = NR; if ($1 == "companion") j = NR }
  END {
    printf "CPU seconds per minute over the same %d s, %d sleeping fixtures per prefix\n", s, fx
    printf "%-32s %10s %12s %10s %14s\n", "program", "program", "wineserver", "both", "peak WS (MiB)"
    for (i = 1; i <= NR; ++i)
      printf "%-32s %10.3f %12.3f %10.3f %14.1f\n", name[i], c[i], w[i], c[i] + w[i], m[i] / 1024
    cpu = c[e] > 0 ? sprintf("%.2f x", c[j] / c[e]) : "n/a"
    both = c[e] + w[e] > 0 ? sprintf("%.2f x", (c[j] + w[j]) / (c[e] + w[e])) : "n/a"
    ws = m[e] > 0 ? sprintf("%.2f x", m[j] / m[e]) : "n/a"
    printf "companion / enumeration floor: program %s, program + wineserver %s, peak WS %s\n", cpu, both, ws
  }'

# Calls per stable tick, from a relay trace of a companion started anew in
# its prefix (the measured one is ended first: one instance at a time).
kill "${prog[companion]}" 2>/dev/null
sleep 3
funcs="kernel32.OpenProcess;psapi.EnumProcesses;kernel32.K32EnumProcesses;user32.FindWindowA"
funcs="$funcs;user32.SetWindowTextA;user32.InvalidateRect;ntdll.NtQuerySystemInformation"
in_prefix companion wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /d "$funcs" /f \
  >/dev/null 2>&1
trace="$dir/relay.txt"
(cd "$dir/app" && WINEPREFIX="$dir/prefix-companion" WINEDEBUG=+relay exec wine Morvane_Jr.exe \
   >/dev/null 2>"$trace") &
traced=$!
pids+=("$traced")
sleep 20
kill "$traced" 2>/dev/null
sleep 1
# Own call sites only; ticks from the 11th look-up on (the start and the
# passes after it are done by then).
grep -a 'Call ' "$trace" | grep -a 'ret=004' | sed -E 's/.*Call ([A-Za-z0-9_]+\.[A-Za-z0-9_]+)\(.*/\1/' |
  awk 'tolower($0) ~ /findwindowa/ { ++look; if (look > 10) { ++ticks; started = 1 } }
       started { ++n[tolower($0)] }
       END {
         if (ticks < 2) { print "relay: too few ticks traced"; exit }
         printf "companion stable tick (relay trace, calls per tick over %d ticks):\n", ticks
         split("psapi.enumprocesses kernel32.k32enumprocesses kernel32.openprocess user32.findwindowa user32.setwindowtexta user32.invalidaterect ntdll.ntquerysysteminformation", f, " ")
         for (i = 1; i in f; ++i) printf "  %-34s %6.2f\n", f[i], n[f[i]] / ticks
       }'
