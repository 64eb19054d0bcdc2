# Sourced by the end-to-end runners of tests/e2e/: runs one helper inside a
# fresh Wine explorer desktop (taskbar and tray) and judges its GoogleTest
# results.
#   morv_e2e_run NAME SECONDS [gtest flags...]
# runs $MORV_WIN_DIR/bin/NAME_e2e.exe with --shots= pointing at
# $BUILD/e2e/NAME ($BUILD/e2e-win64/NAME for the 64-bit tree; its
# screenshots and output land there), bounded by SECONDS, and returns 0 when
# every test passed.
morv_e2e_run() {
  local name=$1 seconds=$2
  shift 2
  local bin="$MORV_WIN_DIR/bin" out="$BUILD/e2e/$name"
  [ "$(basename "$MORV_WIN_DIR")" = win ] || out="$BUILD/e2e-$(basename "$MORV_WIN_DIR")/$name"
  rm -rf "$out"
  mkdir -p "$out"
  local shots xml="$out/results.xml"
  shots=$(winepath -w "$out" 2>/dev/null)
  # A fresh desktop name per run, so that the test's tray is its own.
  local desk="morv_${name}_e2e_$$"
  # Bounded: every wait inside is bounded too; this is the backstop.
  timeout "$seconds" wine explorer "/desktop=$desk,1024x768" "$bin/${name}_e2e.exe" \
    "--shots=$shots" --gtest_brief=1 "$@" "--gtest_output=xml:$(winepath -w "$xml")" \
    >"$out/output.txt" 2>&1
  local rc=$?
  cat "$out/output.txt"
  if [ ! -s "$xml" ]; then echo "$name e2e: no results (exit $rc)"; return 1; fi
  grep -o '<testsuites tests="[0-9]*" failures="[0-9]*"' "$xml"
  grep -q '<testsuites [^>]*failures="0"' "$xml" && ! grep -q '<testsuites [^>]*errors="[1-9]' "$xml"
}
