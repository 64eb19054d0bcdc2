#!/usr/bin/env bash
# Runs the favorites gallery under Wine and saves its three pictures in
# $BUILD/gallery: favorites_panel.png (the options panel with its shadow and
# both toolbars in their states), favorites_menu.png (the favorites pop-up
# menu with its copy sub-menu) and list_menu.png (the process list's menu
# with its bitmaps).
set -eu
: "${BUILD:=build}"
cd "$(dirname "$0")/../../.."
. tools/wine-env.sh
trap morv_wine_stop EXIT
morv_wine_start
out="$BUILD/gallery"
mkdir -p "$out"
exe="$BUILD/win/bin/favorites_gallery.exe"
for shot in "--shot favorites_panel" "--favmenu favorites_menu" "--listmenu list_menu"; do
  set -- $shot
  rm -f "$out/$2.bmp"
  wine "$exe" "$1" "$(winepath -w "$out/$2.bmp")"
  convert "$out/$2.bmp" "$out/$2.png"
  echo "favorites gallery: $out/$2.png"
done
