#!/usr/bin/env bash
# Times full repaints of the process list with real GDI under Wine
# (100, 1,000, 10,000 rows) and prints $BUILD/gallery/list_paint_bench.txt.
set -eu
: "${BUILD:=build}"
cd "$(dirname "$0")/../../.."
. tools/wine-env.sh
trap morv_wine_stop EXIT
morv_wine_start
mkdir -p "$BUILD/gallery"
wine "$BUILD/win/bin/list_gallery.exe" --bench "$(winepath -w "$BUILD/gallery/list_paint_bench.txt")"
cat "$BUILD/gallery/list_paint_bench.txt"
