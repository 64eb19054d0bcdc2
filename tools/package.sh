#!/usr/bin/env bash
# Makes the downloads for users: $BUILD/Morvane.zip from the 32-bit tree
# ($BUILD/win) and $BUILD/Morvane-x64.zip from the 64-bit one
# ($BUILD/win64), each with Morvane2.exe, Morvane_Jr.exe and Help.htm at the
# top of the archive, nothing else (the programs carry their C++ runtime,
# so no DLL goes beside them). Fails, and says which, when a file is
# missing, a program is not of its zip's width, or a program needs a DLL
# that Windows does not have.
set -eu
: "${BUILD:=build}"
cd "$(dirname "$0")/.."
files=(Morvane2.exe Morvane_Jr.exe Help.htm)
# Every DLL a program imports must be one of Windows' own.
system_dlls="kernel32.dll user32.dll gdi32.dll advapi32.dll shell32.dll comctl32.dll comdlg32.dll"
system_dlls+=" msimg32.dll psapi.dll winmm.dll ole32.dll oleaut32.dll ntdll.dll shlwapi.dll"
system_dlls+=" version.dll msvcrt.dll uxtheme.dll oleacc.dll"

# tree, zip name, objdump of the tree's binutils, the PE format it makes.
package() {
  local bin="$BUILD/$1/bin" out="$BUILD/$2" objdump=$3 format=$4
  local missing=() f exe dll lower
  for f in "${files[@]}"; do
    [ -f "$bin/$f" ] || missing+=("$f")
  done
  if [ ${#missing[@]} -ne 0 ]; then
    echo "package: missing from $bin: ${missing[*]} (make win win64 builds them)" >&2
    return 1
  fi
  for exe in Morvane2.exe Morvane_Jr.exe; do
    if ! "$objdump" -f "$bin/$exe" | grep -q "file format $format"; then
      echo "package: $bin/$exe is not a $format program" >&2
      return 1
    fi
    while read -r dll; do
      lower=$(echo "$dll" | tr 'A-Z' 'a-z')
      if [[ " $system_dlls " != *" $lower "* ]]; then
        echo "package: $exe ($1) needs $dll, which Windows does not ship" >&2
        return 1
      fi
    done < <("$objdump" -p "$bin/$exe" | sed -n 's/^\s*DLL Name: //p')
  done
  local stage
  stage=$(mktemp -d)
  for f in "${files[@]}"; do cp "$bin/$f" "$stage/"; done
  rm -f "$out"
  (cd "$stage" && zip -q -X -9 "$OLDPWD/$out" "${files[@]}")
  rm -rf "$stage"
  echo "package: $out"
  unzip -l "$out" | sed -n '4,6p'
}

package win Morvane.zip i686-w64-mingw32-objdump pei-i386
package win64 Morvane-x64.zip x86_64-w64-mingw32-objdump pei-x86-64
