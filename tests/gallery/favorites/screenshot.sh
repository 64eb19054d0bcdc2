#!/usr/bin/env bash
# Saves the favorites gallery's three pictures in $BUILD/gallery:
# favorites_gallery.png (the options panel with its shadow and both toolbars
# in their states), favorites_menu.png (the favorites pop-up menu with its
# copy sub-menu) and list_menu.png (the process list's menu with its
# bitmaps).
set -eu
: "${BUILD:=build}"
cd "$(dirname "$0")/../../.."
bash tests/gallery/screenshot.sh favorites_gallery
. tools/wine-env.sh
trap morv_wine_stop EXIT
morv_wine_start
for run in "--favmenu favorites_menu" "--listmenu list_menu"; do
  set -- $run
  rm -f "$BUILD/gallery/$2.png"
  wine "$BUILD/win/bin/favorites_gallery.exe" "$1" "$(winepath -w "$BUILD/gallery/$2.png")"
  echo "$2: $BUILD/gallery/$2.png"
done
