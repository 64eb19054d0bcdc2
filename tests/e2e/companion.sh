#!/usr/bin/env bash
# End-to-end tests of Morvane_Jr.exe: companion_e2e.exe runs inside Wine's
# explorer desktop (taskbar and tray), starts the companion from program
# folders it fills and checks it through the OS. Screenshots of the window
# and the tray are saved as PNG under $BUILD/e2e/companion/.
set -u
: "${BUILD:=build}"
cd "$(dirname "$0")/../.."
. tools/wine-env.sh
. tools/e2e-run.sh
morv_e2e_run companion 240 "$@"
