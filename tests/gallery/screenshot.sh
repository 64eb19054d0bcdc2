#!/usr/bin/env bash
# Runs a gallery under Wine and saves its picture as $BUILD/gallery/NAME.png.
#   tests/gallery/screenshot.sh [NAME]   NAME: gallery (the default, every
#                                        control and the artwork),
#                                        list_gallery (the three lists) or
#                                        graphs_gallery (the tray looks, a
#                                        graph window, the meter)
set -eu
: "${BUILD:=build}"
name=${1:-gallery}
cd "$(dirname "$0")/../.."
. tools/wine-env.sh
trap morv_wine_stop EXIT
morv_wine_start
out="$BUILD/gallery"
mkdir -p "$out"
rm -f "$out/$name.png"
wine "$BUILD/win/bin/$name.exe" --shot "$(winepath -w "$out/$name.png")"
echo "$name: $out/$name.png"
