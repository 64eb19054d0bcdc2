#!/usr/bin/env bash
# End-to-end tests of the main toolbar commands of Morvane2.exe: toolbar_e2e.exe
# runs inside Wine's explorer desktop, starts the program from program
# folders it fills, drives it with the pointer and keys (xdotool) and checks
# the registry of the test prefix and the windows. Screenshots are saved as PNG
# under $BUILD/e2e/toolbar/.
set -u
: "${BUILD:=build}"
cd "$(dirname "$0")/../.."
. tools/wine-env.sh
. tools/e2e-run.sh
morv_e2e_run toolbar 300 "$@"
