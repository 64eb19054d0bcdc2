#!/usr/bin/env bash
# The help file Help.htm as a user's browser shows it: it stands alone (no
# script, nothing loaded from outside the package), every link leads to an
# anchor of the page or a file of the package, and Debian's chromium renders
# it; the rendering is saved as $BUILD/e2e/help/help.png for review.
set -u
: "${BUILD:=build}"
cd "$(dirname "$0")/../.."
page=resources/help/Help.htm
out="$BUILD/e2e/help"
rm -rf "$out"
mkdir -p "$out"
fail=0
bad() { echo "help: $*"; fail=1; }

# Standing alone: no script, no handler attributes, no frames or objects,
# no address of another site, nothing fetched by src= or url().
grep -qi '<script' "$page" && bad "has a script"
grep -Eqi '\son[a-z]+=' "$page" && bad "has an event handler attribute"
grep -Eqi '<(iframe|object|embed|link|img)\b' "$page" && bad "loads another file"
grep -Eqi '(https?|ftp|file)://' "$page" && bad "names an outside address"
grep -Eqi '\ssrc=|url\(' "$page" && bad "fetches something"

# Every link: an anchor that exists, or a file of the package.
ids=$(grep -o ' id="[^"]*"' "$page" | sed 's/ id="\(.*\)"/\1/' | sort)
dups=$(echo "$ids" | uniq -d)
[ -n "$dups" ] && bad "ids used twice: $dups"
links=$(grep -o 'href="[^"]*"' "$page" | sed 's/href="\(.*\)"/\1/' | sort -u)
[ -z "$links" ] && bad "no links found"
for l in $links; do
  case "$l" in
    \#*) echo "$ids" | grep -qx "${l#\#}" || bad "link $l leads to no anchor" ;;
    Morvane2.exe | Morvane_Jr.exe | Help.htm) ;;
    *) bad "link $l leads outside the package" ;;
  esac
done
# Every section of the contents is linked from it.
for id in $ids; do
  grep -q "href=\"#$id\"" "$page" || [ "$id" = page ] || [ "$id" = toc ] || bad "section $id is not linked"
done

# A real browser renders it.
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
flags=(--headless --disable-gpu --no-first-run --disable-background-networking
  --disable-component-update --disable-sync "--user-data-dir=$profile")
[ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
url="file://$(pwd)/$page"
timeout 120 chromium "${flags[@]}" --window-size=1024,4800 --hide-scrollbars \
  "--screenshot=$(pwd)/$out/help.png" "$url" >"$out/chromium.txt" 2>&1
timeout 120 chromium "${flags[@]}" --dump-dom "$url" >"$out/dom.html" 2>>"$out/chromium.txt"
# A blank page of that size compresses to a few kilobytes; the text,
# tables and headings take far more.
size=$(stat -c %s "$out/help.png" 2>/dev/null || echo 0)
if [ "$size" -lt 100000 ]; then
  bad "chromium made no screenshot of the page ($size bytes)"
  cat "$out/chromium.txt"
else
  echo "help: $out/help.png"
fi
grep -q '<h2 id="hotkeys">15. HotKeys</h2>' "$out/dom.html" || bad "the browser did not read the page"
[ $fail -eq 0 ] && echo "help: the page stands alone, its links resolve, chromium renders it"
exit $fail
