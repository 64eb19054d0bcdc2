# Sourced by the scripts that run Windows programs: one private Wine prefix
# under the build folder, created once, and a display. Both Windows trees
# run in it (the prefix is 64-bit; 32-bit programs run under its WOW64):
# MORV_WIN_DIR names the tree a script runs, $BUILD/win (32-bit) unless
# set, $BUILD/win64 for the 64-bit one.
#   morv_wine_start   creates the prefix if needed, starts Xvfb when no
#                     DISPLAY is set, keeps the wineserver alive
#   morv_wine_stop    stops that wineserver (this prefix only) and our Xvfb
: "${BUILD:=build}"
: "${MORV_WIN_DIR:=$BUILD/win}"
export MORV_WIN_DIR
export WINEPREFIX="${WINEPREFIX:-$(cd "$BUILD" && pwd)/wineprefix}"
export WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml="
MORV_XVFB_PID=""

morv_wine_start() {
  if [ -z "${DISPLAY:-}" ]; then
    local dfile
    dfile=$(mktemp)
    Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$dfile" >/dev/null 2>&1 &
    MORV_XVFB_PID=$!
    for _ in $(seq 100); do [ -s "$dfile" ] && break; sleep 0.1; done
    export DISPLAY=":$(head -n1 "$dfile")"
    rm -f "$dfile"
  fi
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wine: creating prefix $WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    # Xvfb has no window manager: unmanaged windows spare Wine's 2 s wait
    # for one whenever a captioned window is hidden.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true
    wineserver -w
  fi
  wineserver -p 2>/dev/null || true  # already running for this prefix: fine
}

morv_wine_stop() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$MORV_XVFB_PID" ]; then kill "$MORV_XVFB_PID" 2>/dev/null || true; fi
}
