#!/usr/bin/env bash
# Runs a gallery under Wine and saves its pictures as PNG in $BUILD/gallery:
#   tests/gallery/screenshot.sh                  the controls gallery
#   tests/gallery/screenshot.sh dialogs_gallery  any gallery that takes
#                                                --shot PATH (one NAME.bmp,
#                                                or NAME_*.bmp files)
# The raw .bmp files stay beside the PNGs.
set -eu
: "${BUILD:=build}"
name="${1:-gallery}"
cd "$(dirname "$0")/../.."
. tools/wine-env.sh
trap morv_wine_stop EXIT
morv_wine_start
out="$BUILD/gallery"
mkdir -p "$out"
rm -f "$out/$name.bmp" "$out/${name}"_*.bmp
if [ "$name" = gallery ]; then target="$out/$name.bmp"; else target="$out/$name"; fi
wine "$BUILD/win/bin/$name.exe" --shot "$(winepath -w "$target")"
for bmp in "$out/$name.bmp" "$out/${name}"_*.bmp; do
  [ -e "$bmp" ] || continue
  convert "$bmp" "${bmp%.bmp}.png"
  echo "$name: ${bmp%.bmp}.png"
done
