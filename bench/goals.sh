#!/usr/bin/env bash
# What Morvane2 costs when things change and when nothing does, in one run,
# each figure beside its reference (the floor program or Wine's own task
# manager, run here in the same prefix at the same time or right after):
#
#   - OpenProcess calls of the program's own code (a relay trace, return
#     address in its image: ret=004...) after one short process starts and
#     ends among 1,000 processes, window shown and started hidden; on the
#     way, what a stable tick calls (snapshots, OpenProcess, CreateFile);
#   - own CPU, hidden in the tray, against the floor (morv_fixture --timer
#     500 --tick-snapshot: a bare program taking one snapshot per 500 ms
#     tick), at 20 and 300 processes, measured at the same time;
#   - own CPU shown against hidden, 300 processes (windows of each in turn);
#   - the shell's CPU (the explorer.exe of the program's desktop) while the
#     program is hidden, against the explorer.exe of a second desktop that
#     holds the floor program with a static tray icon (--tray);
#   - peak working set shown against the task manager's, 300 processes;
#   - start to a painted window, 60 and 1,000 processes, Morvane2 against
#     the task manager (taskmgr.exe of the prefix), median of 5 each.
#
# "N processes" are N sleeping fixture processes; the prefix adds about ten
# of its own (Wine's services, the desktops, the programs measured). CPU is
# utime + stime of /proc/PID/stat, peak working set VmHWM of
# /proc/PID/status, of the Linux processes behind the Windows processes this
# run started: found by their command line as Wine shows it (a path or a
# desktop name of this run) and their WINEPREFIX, which is this build's own.
# Figures, not a test.
#
#   bash bench/goals.sh [--quick] [--startup]
#       after `make win`; about 10 minutes, --quick about 5 (shorter CPU
#       windows, 3 starts instead of 5); --startup measures only the starts
#       (60 and 1,000 processes) and prints only their rows
set -u
: "${BUILD:=build}"
cd "$(dirname "$0")/.."
quick=0
only_startup=0
for arg in "$@"; do
  case "$arg" in
    --quick) quick=1 ;;
    --startup) only_startup=1 ;;
    *) echo "usage: bench/goals.sh [--quick] [--startup]" >&2; exit 2 ;;
  esac
done
seconds=${MORV_BENCH_SECONDS:-60}
cycles=4  # shown and hidden windows of each CPU measurement (seconds / cycles long)
starts=5
if [ "$quick" = 1 ]; then seconds=${MORV_BENCH_SECONDS:-20}; cycles=2; starts=3; fi
. tools/wine-env.sh
bin="$BUILD/win/bin"
for f in Morvane2.exe morv_fixture.exe main_e2e.exe; do
  [ -f "$bin/$f" ] || { echo "bench: $bin/$f missing (make win first)" >&2; exit 1; }
done
dir="$BUILD/bench/goals"
rm -rf "$dir"
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
cp "$bin/Morvane2.exe" "$bin/main_e2e.exe" "$bin/morv_fixture.exe" "$dir/"
for f in fav short floor; do cp "$bin/morv_fixture.exe" "$dir/$f.exe"; done
tag="goals$$"
launched=()  # the wine launchers this run started
cleanup() {
  for p in "${launched[@]}"; do kill "$p" 2>/dev/null; done
  wine reg delete 'HKCU\Software\Wine\Debug' /v RelayInclude /f >/dev/null 2>&1
  morv_wine_stop
}
trap cleanup EXIT
morv_wine_start
wdir=$(winepath -w "$dir")
key='HKCU\Software\Hollowreed\Morvane2'
# One favorite, of a running process (Auto Set on): the engine's passes
# have a process to compare, as on a user's machine.
printf '[Morvane 2 - Hollowreed Software 2010]\r\nFav.exe\t0\tBelow\t%s\\fav.exe\t\r\n' \
  "$wdir" >"$dir/My Favs 1"
wine reg delete "$key" /f >/dev/null 2>&1
wine reg add "$key" /v AutoSet /d 1 /f >/dev/null 2>&1
life=3600000  # the fixtures outlive the run; the prefix's end takes them

hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
hwm() { awk '/^VmHWM/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }
# The Linux pid of the Windows process of this prefix whose image (first
# argument, as Wine shows it) ends in $1 and, when $2 is given, one of whose
# arguments is exactly $2; "" when there is none.
find_pid() {
  local p args
  for p in $(grep -laF -- "${2:-$1}" /proc/[0-9]*/cmdline 2>/dev/null | cut -d/ -f3); do
    { mapfile -d '' -t args <"/proc/$p/cmdline"; } 2>/dev/null || continue
    [[ "${args[0]:-}" == *"$1" ]] || continue
    if [ -n "${2:-}" ]; then
      printf '%s\n' "${args[@]:1}" | grep -qxF -- "$2" || continue
    fi
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    echo "$p"
    return
  done
}
wait_pid() {  # image [argument]; waits up to 30 s, prints the pid
  local p=""
  for _ in $(seq 300); do
    p=$(find_pid "$@")
    [ -n "$p" ] && break
    sleep 0.1
  done
  echo "$p"
}
stop_pids() {  # Linux pids of Windows processes of this run; waits for their end
  local p
  for p in "$@"; do [ -n "$p" ] && kill "$p" 2>/dev/null; done
  for _ in $(seq 50); do
    local alive=0
    for p in "$@"; do [ -n "$p" ] && [ -e "/proc/$p" ] && alive=1; done
    [ "$alive" = 0 ] && return
    sleep 0.1
  done
}
launch() {  # exe args... (in the bench folder, outside any desktop)
  (cd "$dir" && exec wine "$@" >/dev/null 2>&1) &
  launched+=("$!")
}
in_desktop() {  # desktop output-file exe args...: starts exe in that explorer desktop
  local desk=$1 out=$2
  shift 2
  (cd "$dir" && exec wine explorer "/desktop=$desk,1024x768" "$@" >"$out" 2>/dev/null) &
  launched+=("$!")
}
desktop_pid() { wait_pid '\explorer.exe' "/desktop=$1,1024x768"; }
wait_line() {  # file word; waits up to 60 s for a line starting with word, prints its value
  for _ in $(seq 600); do
    if tr -d '\r' <"$1" 2>/dev/null | grep -q "^$2 "; then
      tr -d '\r' <"$1" | awk -v w="$2" '$1 == w {print $2; exit}'
      return
    fi
    sleep 0.1
  done
}

fixtures=0
running_fixtures() {
  local n=0 p args
  for p in $(grep -laF -- "morv_fixture.exe" /proc/[0-9]*/cmdline 2>/dev/null | cut -d/ -f3); do
    { mapfile -d '' -t args <"/proc/$p/cmdline"; } 2>/dev/null || continue
    [[ "${args[0]:-}" == *morv_fixture.exe ]] && n=$((n + 1))
  done
  echo "$n"
}
grow_to() {  # n sleeping fixtures (the first is the favorite, fav.exe)
  local want=$1
  [ "$fixtures" -ge "$want" ] && return
  echo "bench: starting fixtures up to $want"
  while [ "$fixtures" -lt "$want" ]; do
    if [ "$fixtures" -eq 0 ]; then launch fav.exe --exit-after "$life"
    else launch morv_fixture.exe --exit-after "$life"; fi
    fixtures=$((fixtures + 1))
    [ $((fixtures % 40)) -eq 0 ] && sleep 1
  done
  for _ in $(seq 240); do
    [ "$(running_fixtures)" -ge $((want - 1)) ] && break
    sleep 1
  done
  sleep 5
}

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {print (NR ? a[int((NR + 1) / 2)] : "")}'; }

# ---- own CPU shown and hidden, the floor, the shells ----------------------
cpu_phase() {  # n
  local n=$1 desk="$tag-main$1" fdesk="$tag-floor$1"
  grow_to "$n"
  echo "bench: $n processes: CPU, Morvane2 shown then hidden, beside the floor"
  in_desktop "$fdesk" /dev/null floor.exe --timer 500 --tick-snapshot --tray --exit-after "$life"
  local floor fshell
  floor=$(wait_pid floor.exe)
  fshell=$(desktop_pid "$fdesk")
  in_desktop "$desk" "$dir/start-$n.txt" main_e2e.exe --startup-time "$wdir"
  wait_line "$dir/start-$n.txt" startup_ms >/dev/null
  local main mshell
  main=$(wait_pid '\Morvane2.exe')
  mshell=$(desktop_pid "$desk")
  if [ -z "$main" ] || [ -z "$floor" ] || [ -z "$mshell" ] || [ -z "$fshell" ]; then
    echo "bench: a program did not start (main '$main', floor '$floor', shells '$mshell' '$fshell')" >&2
    exit 1
  fi
  sleep 15  # the start's passes over the new processes
  # Shown and hidden alternate, $cycles windows of each: what the machine
  # and the prefix do meanwhile drifts by more than the few per cent
  # between the two, and alternating lets the drift fall on both alike.
  # Each window starts once the change has settled (a restore reads every
  # row's settings again).
  local c m0 f0 m1 f1 ms0 fs0 ms1 fs1 window=$((seconds / cycles))
  shown[$n]=0; floor_shown[$n]=0; hidden[$n]=0; floor_hidden[$n]=0
  shell_main[$n]=0; shell_floor[$n]=0
  for c in $(seq "$cycles"); do
    if [ "$c" -gt 1 ]; then
      in_desktop "$desk" "$dir/show-$n-$c.txt" main_e2e.exe --show-main
      sleep 5
    fi
    m0=$(ticks "$main"); f0=$(ticks "$floor")
    sleep "$window"
    m1=$(ticks "$main"); f1=$(ticks "$floor")
    shown[$n]=$((shown[$n] + m1 - m0)); floor_shown[$n]=$((floor_shown[$n] + f1 - f0))
    # Until the first hide the program has been through what the task
    # manager is measured through: a start and a shown window.
    [ "$c" = 1 ] && peak_first[$n]=$(hwm "$main")
    in_desktop "$desk" "$dir/hide-$n-$c.txt" main_e2e.exe --hide-main
    sleep 5
    m0=$(ticks "$main"); f0=$(ticks "$floor"); ms0=$(ticks "$mshell"); fs0=$(ticks "$fshell")
    sleep "$window"
    m1=$(ticks "$main"); f1=$(ticks "$floor"); ms1=$(ticks "$mshell"); fs1=$(ticks "$fshell")
    hidden[$n]=$((hidden[$n] + m1 - m0)); floor_hidden[$n]=$((floor_hidden[$n] + f1 - f0))
    shell_main[$n]=$((shell_main[$n] + ms1 - ms0)); shell_floor[$n]=$((shell_floor[$n] + fs1 - fs0))
  done
  peak[$n]=$(hwm "$main")
  for p in "$main" "$floor" "$mshell" "$fshell"; do
    [ -e "/proc/$p" ] || { echo "bench: a measured process ended early" >&2; exit 1; }
  done
  stop_pids "$main" "$floor" "$mshell" "$fshell"
}

# The task manager beside the same processes: its peak working set (and
# CPU) over the same window as Morvane2 shown.
peer_phase() {  # n
  local n=$1 desk="$tag-peer$1"
  echo "bench: $n processes: the task manager for $seconds s"
  in_desktop "$desk" "$dir/peer-$n.txt" main_e2e.exe --peer-startup-time "$n"
  wait_line "$dir/peer-$n.txt" startup_ms >/dev/null
  local peer shell t0 t1
  peer=$(wait_pid '\taskmgr.exe')
  shell=$(desktop_pid "$desk")
  [ -n "$peer" ] || { echo "bench: the task manager did not start" >&2; exit 1; }
  sleep 5
  t0=$(ticks "$peer")
  sleep "$seconds"
  t1=$(ticks "$peer")
  peer_cpu[$n]=$((t1 - t0))
  peer_peak[$n]=$(hwm "$peer")
  stop_pids "$peer" "$shell"
}

# What the process list's icon rule costs by itself: the shell's generic
# small icon of a file type (SHGetFileInfoA, asked once for any process
# without an icon of its own, as the prefix's services are) in a bare program
# that already has comctl32 and COM in use; the task manager shows no icons.
icon_phase() {
  echo "bench: the shell's generic icon in a bare program"
  in_desktop "$tag-icon" "$dir/icon.txt" morv_fixture.exe --window Icon \
    --generic-icon 'C:\windows\system32\services.exe'
  local shell
  shell=$(desktop_pid "$tag-icon")
  generic_icon=$(wait_line "$dir/icon.txt" generic_icon_kb)
  stop_pids "$shell"
}

# ---- start to a painted window --------------------------------------------
startup_phase() {  # n
  local n=$1 i ms p s
  grow_to "$n"
  echo "bench: $n processes: $starts starts of Morvane2 and of the task manager"
  local ours=() theirs=()
  for i in $(seq "$starts"); do
    in_desktop "$tag-s$n-$i" "$dir/s-$n-$i.txt" main_e2e.exe --startup-time "$wdir"
    ms=$(wait_line "$dir/s-$n-$i.txt" startup_ms)
    ours+=("${ms:-99999}")
    p=$(find_pid '\Morvane2.exe'); s=$(desktop_pid "$tag-s$n-$i")
    stop_pids "$p" "$s"
    in_desktop "$tag-t$n-$i" "$dir/t-$n-$i.txt" main_e2e.exe --peer-startup-time "$n"
    ms=$(wait_line "$dir/t-$n-$i.txt" startup_ms)
    theirs+=("${ms:-99999}")
    p=$(find_pid '\taskmgr.exe'); s=$(desktop_pid "$tag-t$n-$i")
    stop_pids "$p" "$s"
  done
  start_ours[$n]=$(median "${ours[@]}")
  start_theirs[$n]=$(median "${theirs[@]}")
  start_all[$n]="Morvane2 ${ours[*]} / task manager ${theirs[*]}"
}

# ---- OpenProcess after one short process ---------------------------------
relay_count() {  # trace function: the calls of the program's own image
  local n
  n=$(grep -c "Call [A-Za-z0-9]*\.$2.*ret=004" "$1" 2>/dev/null)
  echo "${n:-0}"
}
opens_phase() {  # n
  local n=$1 phase
  grow_to "$n"
  wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude \
    /d 'kernel32.OpenProcess;kernel32.CreateFileA;kernel32.CreateFileW;ntdll.NtQuerySystemInformation;shell32.Shell_NotifyIconA' \
    /f >/dev/null 2>&1
  for phase in shown hidden; do
    echo "bench: $n processes: OpenProcess of Morvane2 $phase"
    [ "$phase" = hidden ] && wine reg add "$key" /v MiniMe /d 1 /f >/dev/null 2>&1
    local relay="$dir/relay-$phase.txt" desk="$tag-relay-$phase"
    (cd "$dir" && WINEDEBUG=+relay exec wine explorer "/desktop=$desk,1024x768" Morvane2.exe \
      2>"$relay" >/dev/null) &
    launched+=("$!")
    local main shell last=-1 now
    main=$(wait_pid 'Morvane2.exe')
    shell=$(desktop_pid "$desk")
    # The start and its passes over every process: until nothing is opened
    # for 5 s.
    for _ in $(seq 24); do
      sleep 5
      now=$(relay_count "$relay" OpenProcess)
      [ "$now" = "$last" ] && break
      last=$now
    done
    # The process snapshot is information class 5; the total CPU's own
    # queries (classes 0, 2, 3) are not counted as snapshots.
    local a b c sa sb fa fb ta tb
    a=$(relay_count "$relay" OpenProcess); sa=$(relay_count "$relay" 'NtQuerySystemInformation(00000005')
    fa=$(relay_count "$relay" CreateFile); ta=$(relay_count "$relay" Shell_NotifyIconA)
    sleep 10
    b=$(relay_count "$relay" OpenProcess); sb=$(relay_count "$relay" 'NtQuerySystemInformation(00000005')
    fb=$(relay_count "$relay" CreateFile); tb=$(relay_count "$relay" Shell_NotifyIconA)
    tray_sends[$phase]=$((tb - ta))
    launch short.exe --exit-after 1000
    sleep 8
    c=$(relay_count "$relay" OpenProcess)
    stable_opens[$phase]=$((b - a)); stable_snaps[$phase]=$((sb - sa)); stable_files[$phase]=$((fb - fa))
    change_opens[$phase]=$((c - b))
    stop_pids "$main" "$shell"
    [ "$phase" = hidden ] && wine reg delete "$key" /v MiniMe /f >/dev/null 2>&1
  done
  wine reg delete 'HKCU\Software\Wine\Debug' /v RelayInclude /f >/dev/null 2>&1
}

generic_icon=""
declare -A shown hidden floor_shown floor_hidden shell_main shell_floor peak peak_first peer_cpu peer_peak \
  start_ours start_theirs start_all stable_opens stable_snaps stable_files change_opens tray_sends
if [ "$only_startup" = 1 ]; then
  startup_phase 60
  startup_phase 1000
else
  cpu_phase 20
  startup_phase 60
  cpu_phase 300
  peer_phase 300
  icon_phase
  opens_phase 1000
  startup_phase 1000
fi

per_min() { awk -v t="$1" -v s="$seconds" -v hz="$hz" 'BEGIN {printf "%.3f", t * 60 / s / hz}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "n/a"}'; }
row() { printf '%-58s %-10s %-22s %s\n' "$@"; }
if [ "$only_startup" = 1 ]; then
  echo
  echo "Morvane2 under Wine beside Wine's own task manager (taskmgr.exe), run in the"
  echo "same prefix in this run; N processes = N sleeping fixtures."
  echo
  row "figure" "goal" "measured" "reference"
  for n in 60 1000; do
    row "start to a painted window, $n processes (ms, median)" "<= peer's" "${start_ours[$n]}" \
      "task manager ${start_theirs[$n]}"
  done
  echo
  for n in 60 1000; do echo "starts at $n (ms): ${start_all[$n]}"; done
  exit 0
fi
echo
echo "Morvane2 under Wine; references: the floor program (morv_fixture --timer 500"
echo "--tick-snapshot, with a static tray icon in a desktop of its own) and Wine's own"
echo "task manager (taskmgr.exe), run in the same prefix in this run."
echo "CPU over $seconds s shown and $seconds s hidden, in $cycles windows of each in turn;"
echo "CPU in s/min; N processes = N sleeping fixtures."
echo
row "figure" "goal" "measured" "reference"
row "OpenProcess after one short process, 1,000, shown" "<= 10" "${change_opens[shown]}" \
  "today 18,067 (before the change)"
row "OpenProcess after one short process, 1,000, hidden" "<= 10" "${change_opens[hidden]}" \
  "today 12,025 (before the change)"
for n in 20 300; do
  row "own CPU hidden / floor, $n processes" "<= 1.25" \
    "$(ratio "${hidden[$n]}" "${floor_hidden[$n]}")" \
    "$(per_min "${hidden[$n]}") vs floor $(per_min "${floor_hidden[$n]}")"
done
row "own CPU shown / hidden, 300 processes" "<= 1.05" "$(ratio "${shown[300]}" "${hidden[300]}")" \
  "$(per_min "${shown[300]}") vs $(per_min "${hidden[300]}")"
for n in 20 300; do
  row "shell CPU, program hidden, $n processes" "<= floor's" "$(per_min "${shell_main[$n]}")" \
    "floor + static icon $(per_min "${shell_floor[$n]}")"
done
row "peak working set shown, 300 processes (MiB)" "<= peer's" \
  "$(awk -v k="${peak[300]}" 'BEGIN {printf "%.1f", k / 1024}')" \
  "task manager $(awk -v k="${peer_peak[300]}" 'BEGIN {printf "%.1f", k / 1024}')"
for n in 60 1000; do
  row "start to a painted window, $n processes (ms, median)" "<= peer's" "${start_ours[$n]}" \
    "task manager ${start_theirs[$n]}"
done
row "stable tick, 1,000, shown: snapshots/OpenProcess/files" "1/0/0 per tick" \
  "$(ratio "${stable_snaps[shown]}" 20)/$(ratio "${stable_opens[shown]}" 20)/$(ratio "${stable_files[shown]}" 20)" \
  "20 ticks"
row "stable tick, 1,000, hidden: snapshots/OpenProcess/files" "1/0/0 per tick" \
  "$(ratio "${stable_snaps[hidden]}" 20)/$(ratio "${stable_opens[hidden]}" 20)/$(ratio "${stable_files[hidden]}" 20)" \
  "20 ticks"
echo
echo "more: own CPU shown $(per_min "${shown[20]}") at 20 processes; the floor $(per_min "${floor_shown[20]}") / $(per_min "${floor_shown[300]}") at 20 / 300 beside it shown;"
# The floor runs through the same windows: its own shown / hidden ratio is
# what the machine drifted by between them, which the program's ratio holds too.
echo "      own CPU shown / hidden at 300 divided by the floor's over the same windows: $(awk -v a="${shown[300]}" -v b="${hidden[300]}" -v c="${floor_shown[300]}" -v d="${floor_hidden[300]}" 'BEGIN {if (b > 0 && c > 0 && d > 0) printf "%.2f", (a / b) / (c / d); else print "n/a"}')"
echo "      the task manager's CPU at 300 processes $(per_min "${peer_cpu[300]}")"
echo "      peak working set at 300 before the first hide (started and shown only, as the task manager): $(awk -v k="${peak_first[300]}" 'BEGIN {printf "%.1f", k / 1024}') MiB"
echo "      the shell's generic icon of the list's icon rule, asked once in a bare program: +$(awk -v k="${generic_icon:-0}" 'BEGIN {printf "%.1f", k / 1024}') MiB working set"
echo "      tray icon sends in 20 stable ticks at 1,000: shown ${tray_sends[shown]}, hidden ${tray_sends[hidden]}"
for n in 60 1000; do echo "      starts at $n (ms): ${start_all[$n]}"; done
