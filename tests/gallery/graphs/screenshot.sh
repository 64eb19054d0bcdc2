#!/usr/bin/env bash
# Runs the graphs gallery under Wine and saves its pictures as PNG files
# under $BUILD/gallery/graphs/ (the raw .bmp files beside them).
set -eu
: "${BUILD:=build}"
cd "$(dirname "$0")/../../.."
. tools/wine-env.sh
trap morv_wine_stop EXIT
morv_wine_start
out="$BUILD/gallery/graphs"
mkdir -p "$out"
rm -f "$out"/*.bmp "$out"/*.png
wine "$BUILD/win/bin/graphs_gallery.exe" --shot "$(winepath -w "$out")" </dev/null >/dev/null 2>&1
for f in "$out"/*.bmp; do
  convert "$f" "${f%.bmp}.png"
  echo "graphs gallery: ${f%.bmp}.png"
done
