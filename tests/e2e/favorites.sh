#!/usr/bin/env bash
# End-to-end tests of the favorites list of Morvane2.exe: favorites_e2e.exe
# runs inside Wine's explorer desktop, starts the program from program
# folders it fills, drives it with the pointer and keys (xdotool) and checks
# the profile file and the started processes. Screenshots are saved as PNG
# under $BUILD/e2e/favorites/.
set -u
: "${BUILD:=build}"
cd "$(dirname "$0")/../.."
. tools/wine-env.sh
. tools/e2e-run.sh
morv_e2e_run favorites 200 "$@"
