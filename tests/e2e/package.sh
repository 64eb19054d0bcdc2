#!/usr/bin/env bash
# The downloads: make package's Morvane.zip (32-bit) and Morvane-x64.zip
# (64-bit) each hold exactly Morvane2.exe, Morvane_Jr.exe and Help.htm, and
# their programs start from an empty folder (no DLL beside them):
# Morvane_Jr applies a profile once and exits, and Morvane2 runs and makes
# its data folders. Until the main program is built in this tree, only the
# packaging's refusal is checked.
set -u
: "${BUILD:=build}"
cd "$(dirname "$0")/../.."
. tools/wine-env.sh
out="$BUILD/e2e/package"
rm -rf "$out"
mkdir -p "$out"
fail=0
bad() { echo "package: $*"; fail=1; }

if [ ! -f "$BUILD/win/bin/Morvane2.exe" ]; then
  # The rule must refuse, naming the missing program, and leave no zip.
  rm -f "$BUILD/Morvane.zip"
  if bash tools/package.sh >"$out/package.txt" 2>&1; then bad "packaged without Morvane2.exe"; fi
  grep -q "missing from .*Morvane2.exe" "$out/package.txt" || bad "the refusal does not name Morvane2.exe"
  [ -e "$BUILD/Morvane.zip" ] && bad "a zip was left behind"
  [ $fail -eq 0 ] && echo "package: Morvane2.exe is not built in this tree; the rule refuses and says why"
  exit $fail
fi

bash tools/package.sh >"$out/package.txt" 2>&1 || { cat "$out/package.txt"; exit 1; }
morv_wine_start
# Run alone, this script started its own display and server: stop them.
[ -n "$MORV_XVFB_PID" ] && trap morv_wine_stop EXIT

# zip name, the folder it is unpacked into
check_zip() {
  local zip="$BUILD/$1" dir="$out/$2"
  local listing
  listing=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
  [ "$listing" = "Help.htm Morvane2.exe Morvane_Jr.exe " ] || bad "$1 holds: $listing"
  mkdir -p "$dir"
  unzip -q "$zip" -d "$dir"
  cp tests/fixtures/profiles/two_favorites.golden "$dir/My Favs 1"
  (cd "$dir" && timeout 60 wine Morvane_Jr.exe "/My Favs 1 /exit") >"$dir.jr.txt" 2>&1 ||
    bad "$1: Morvane_Jr.exe /exit did not end cleanly"
  (cd "$dir" && exec wine Morvane2.exe) >"$dir.main.txt" 2>&1 &
  local main=$!
  for _ in $(seq 100); do
    [ -d "$dir/Cache/Filters" ] && break
    sleep 0.2
  done
  [ -d "$dir/Cache/Filters" ] || bad "$1: Morvane2.exe made no data folders"
  kill -0 "$main" 2>/dev/null || bad "$1: Morvane2.exe ended by itself"
  kill "$main" 2>/dev/null
  wait "$main" 2>/dev/null
  [ $fail -eq 0 ] && echo "package: $zip starts from an empty folder"
}
check_zip Morvane.zip folder
check_zip Morvane-x64.zip folder-x64
exit $fail
