#!/usr/bin/env bash
# Runs the controls gallery under Wine and saves its picture as
# $BUILD/gallery/gallery.png (and the raw .bmp beside it).
set -eu
: "${BUILD:=build}"
cd "$(dirname "$0")/../.."
. tools/wine-env.sh
trap morv_wine_stop EXIT
morv_wine_start
out="$BUILD/gallery"
mkdir -p "$out"
rm -f "$out/gallery.bmp"
wine "$BUILD/win/bin/gallery.exe" --shot "$(winepath -w "$out/gallery.bmp")"
convert "$out/gallery.bmp" "$out/gallery.png"
echo "gallery: $out/gallery.png"
