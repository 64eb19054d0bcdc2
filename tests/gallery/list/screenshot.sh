#!/usr/bin/env bash
# Runs the list gallery under Wine and saves its picture as
# $BUILD/gallery/list_gallery.png (and the raw .bmp beside it).
set -eu
: "${BUILD:=build}"
cd "$(dirname "$0")/../../.."
. tools/wine-env.sh
trap morv_wine_stop EXIT
morv_wine_start
out="$BUILD/gallery"
mkdir -p "$out"
rm -f "$out/list_gallery.bmp"
wine "$BUILD/win/bin/list_gallery.exe" --shot "$(winepath -w "$out/list_gallery.bmp")"
convert "$out/list_gallery.bmp" "$out/list_gallery.png"
echo "list gallery: $out/list_gallery.png"
