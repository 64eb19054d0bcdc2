#!/usr/bin/env bash
# Makes $BUILD/Morvane.zip, the download for users: Morvane2.exe,
# Morvane_Jr.exe and Help.htm at the top of the archive, nothing else (the
# programs carry their C++ runtime, so no DLL goes beside them). Fails, and
# says which, when a file is missing or a program needs a DLL that Windows
# does not have.
set -eu
: "${BUILD:=build}"
cd "$(dirname "$0")/.."
bin="$BUILD/win/bin"
files=(Morvane2.exe Morvane_Jr.exe Help.htm)
missing=()
for f in "${files[@]}"; do
  [ -f "$bin/$f" ] || missing+=("$f")
done
if [ ${#missing[@]} -ne 0 ]; then
  echo "package: missing from $bin: ${missing[*]} (make win builds them)" >&2
  exit 1
fi

# Every DLL a program imports must be one of Windows' own.
system_dlls="kernel32.dll user32.dll gdi32.dll advapi32.dll shell32.dll comctl32.dll comdlg32.dll"
system_dlls+=" msimg32.dll psapi.dll winmm.dll ole32.dll oleaut32.dll ntdll.dll shlwapi.dll"
system_dlls+=" version.dll msvcrt.dll uxtheme.dll oleacc.dll"
for exe in Morvane2.exe Morvane_Jr.exe; do
  while read -r dll; do
    lower=$(echo "$dll" | tr 'A-Z' 'a-z')
    if [[ " $system_dlls " != *" $lower "* ]]; then
      echo "package: $exe needs $dll, which Windows does not ship" >&2
      exit 1
    fi
  done < <(i686-w64-mingw32-objdump -p "$bin/$exe" | sed -n 's/^\s*DLL Name: //p')
done

out="$BUILD/Morvane.zip"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
for f in "${files[@]}"; do cp "$bin/$f" "$stage/"; done
rm -f "$out"
(cd "$stage" && zip -q -X -9 "$OLDPWD/$out" "${files[@]}")
echo "package: $out"
unzip -l "$out" | sed -n '4,6p'
