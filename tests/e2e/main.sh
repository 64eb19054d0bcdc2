#!/usr/bin/env bash
# End-to-end tests of Morvane2.exe: main_e2e.exe runs inside Wine's
# explorer desktop (taskbar and tray), starts the program from program
# folders it fills, drives it with the pointer and keys (xdotool) and checks
# it through the OS. Screenshots are saved as PNG under $BUILD/e2e/main/.
set -u
: "${BUILD:=build}"
cd "$(dirname "$0")/../.."
. tools/wine-env.sh
. tools/e2e-run.sh
morv_e2e_run main 300 "$@"
