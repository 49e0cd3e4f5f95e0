#!/usr/bin/env bash
# Checks that the Windows program starts on the oldest Windows it is for, Windows 10 (version
# 1809): Windows' loader refuses a program that imports a function its libraries lack, so every
# function that a shipped program or library (the zip's files and the installer) imports from
# Windows must be one that Windows exports there, as tests/windowsexports.txt lists them. First
# it shows that the check fails on a program built here that imports a function of Windows 11.
#
# Where the list comes from without a Windows to read the exports of: Microsoft's headers declare
# a function only for the Windows versions that have it (_WIN32_WINNT, NTDDI_VERSION), and
# mingw-w64's headers follow them; every entry must be declared there for Windows 10 1809, which
# this script compiles to check at each run. Those headers do not guard every function
# (WaitOnAddress, of Windows 8, is declared for any version), so an import is never taken on
# their word alone: one that the list lacks fails here until it is added, and the entries newer
# than Windows 7 name the version Microsoft's reference gives. msvcrt.dll, Windows' own C
# library, has no version in any header: its entries are those of mingw-w64's import library,
# which this check cannot date. Functions that Qt looks up at run time (GetProcAddress) are no
# imports: Qt uses them only where it finds them.
#
# Usage: windowsimports.sh [FOLDER]   FOLDER: what scripts/windows.sh wrote (build-windows/)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="${1:-$ROOT/build-windows}"
LIST="$ROOT/tests/windowsexports.txt"
TRIPLET=x86_64-w64-mingw32
# Windows 10 version 1809 for the headers.
OLDEST=(-D_WIN32_WINNT=0x0A00 -DNTDDI_VERSION=NTDDI_WIN10_RS5)

source "$ROOT/scripts/packages.sh"
source "$ROOT/scripts/version.sh"
install_missing binutils-mingw-w64-x86-64 gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev unzip

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
  echo "windowsimports.sh: $*" >&2
  exit 1
}

# imports FILE...: "FILE LIBRARY FUNCTION" for each function the files import, the library in
# lower case (Windows' loader ignores the case), a function imported by number as "#NUMBER".
# objdump's columns differ between binutils releases: "vma: Hint/Ord Member-Name" (2.40),
# "vma: Ordinal Hint Member-Name" (2.44, "<none>" for the ordinal of a function by name).
imports() {
  local file
  for file in "$@"; do
    $TRIPLET-objdump -p "$file" | awk -v file="$(basename "$file")" '
      /^The Import Tables/ { on = 1; next }
      /^[A-Z]/ { on = 0 }
      !on { next }
      /^\tDLL Name: / { library = tolower($3); next }
      /^\tvma:/ { ordinal_column = /Ordinal/; next }
      library != "" && /^\t[0-9a-f]+[ \t]/ {
        if (ordinal_column) name = ($2 == "<none>") ? $4 : "#" $2
        else name = ($3 == "<none>") ? "#" $2 : $3
        print file, library, name
      }'
  done
}

# listed: the list's entries, "LIBRARY FUNCTION", without its comments.
listed() {
  sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e '/^$/d' "$LIST" | awk '{ print $1, $2 }' | sort -u
}

# from_windows FILE...: the lines of imports for the functions the files import from Windows,
# from any library that is not one of the files themselves.
from_windows() {
  local own
  own="$(for file in "$@"; do basename "$file"; done | tr '[:upper:]' '[:lower:]' | tr '\n' ' ')"
  imports "$@" | awk -v own="$own" '
    BEGIN { n = split(own, names, " "); for (i = 1; i <= n; i++) shipped[names[i]] = 1 }
    !($2 in shipped)'
}

# unlisted FILE...: "FILE: LIBRARY FUNCTION" for each function the files import from Windows
# that the list lacks.
unlisted() {
  from_windows "$@" | awk 'NR == FNR { known[$1 " " $2] = 1; next }
    !(($2 " " $3) in known) { print $1 ": " $2 " " $3 }' <(listed) -
}

# undeclared ENTRIES: those of the entries ("LIBRARY FUNCTION" lines) that the headers do not
# declare for Windows 10 1809, msvcrt.dll's aside.
undeclared() {
  local probe="$work/probe.c"
  {
    cat << 'C'
#include <winsock2.h>
#include <windows.h>
#include <aclapi.h>
#include <authz.h>
#include <commctrl.h>
#include <commdlg.h>
#include <d3d11.h>
#include <d3d9.h>
#include <dwmapi.h>
#include <dxgi1_3.h>
#include <imm.h>
#include <lm.h>
#include <mmsystem.h>
#include <ntsecapi.h>
#include <ole2.h>
#include <oleauto.h>
#include <psapi.h>
#include <roapi.h>
#include <shellapi.h>
#include <shellscalingapi.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <userenv.h>
#include <uxtheme.h>
#include <winstring.h>
#include <wtsapi32.h>
void probe(void);
void probe(void) {
C
    awk '$1 != "msvcrt.dll" { print "  (void)&" $2 ";" }' <<< "$1" | sort -u
    echo '}'
  } > "$probe"
  local names
  names="$(LC_ALL=C $TRIPLET-gcc-posix "${OLDEST[@]}" -fmax-errors=0 -fsyntax-only "$probe" 2>&1 |
    sed -n "s/.*error: '\([A-Za-z0-9_]*\)' undeclared.*/\1/p" | sort -u)" || true
  [ -n "$names" ] || return 0
  awk 'NR == FNR { wanted[$1] = 1; next } $1 != "msvcrt.dll" && ($2 in wanted)' \
    <(echo "$names") - <<< "$1"
}

# The check itself, first on a program that imports QueueUserAPC2 (Windows 11, build 22000)
# from kernel32.dll, through an import library of its own: the check must name it, and the
# headers must refuse it for Windows 10 1809.
cat > "$work/planted.c" << 'C'
#include <windows.h>
static void CALLBACK nothing(ULONG_PTR data) { (void)data; }
int main(void) { return !QueueUserAPC2(nothing, GetCurrentThread(), 0, QUEUE_USER_APC_FLAGS_NONE); }
C
printf 'LIBRARY kernel32.dll\nEXPORTS\nQueueUserAPC2\n' > "$work/planted.def"
$TRIPLET-dlltool -d "$work/planted.def" -l "$work/libplanted.a"
$TRIPLET-gcc-posix -D_WIN32_WINNT=0x0A00 -DNTDDI_VERSION=NTDDI_WIN10_CO -o "$work/planted.exe" \
  "$work/planted.c" -L"$work" -lplanted
grep -qx 'planted.exe: kernel32.dll QueueUserAPC2' <<< "$(unlisted "$work/planted.exe")" ||
  fail "the check passes a program that imports QueueUserAPC2, which Windows 10 lacks"
[ -n "$(undeclared 'kernel32.dll QueueUserAPC2')" ] ||
  fail "the headers declare QueueUserAPC2 for Windows 10 1809"
echo "A program importing QueueUserAPC2 of Windows 11 fails the check, as it must"

# The list itself: nothing in it that the headers give only to a later Windows.
later="$(undeclared "$(listed)")"
[ -z "$later" ] || fail "the headers declare these of $(basename "$LIST") only for a Windows after 10 1809:
$later"

# Every program and library the packages ship: the zip's files (which the installer installs
# too) and the installer itself, whose uninstaller is the same program.
version="$(project_version)"
zip="$OUT/ostek-calculator-$version-win64.zip"
installer="$OUT/ostek-calculator-$version-win64-setup.exe"
[ -f "$zip" ] && [ -f "$installer" ] || fail "no $zip or $installer: run scripts/windows.sh first"
unzip -q "$zip" -d "$work/zip"
files=("$installer")
while IFS= read -r -d '' file; do
  files+=("$file")
done < <(find "$work/zip" -type f \( -iname '*.dll' -o -iname '*.exe' \) -print0 | sort -z)
missing="$(unlisted "${files[@]}")"
[ -z "$missing" ] || fail "imported but not listed as exported by Windows 10 1809 (check each one's
version in Microsoft's reference, then add it to $(basename "$LIST")):
$missing"
count="$(from_windows "${files[@]}" | awk '{ print $2, $3 }' | sort -u | wc -l)"
echo "${#files[@]} programs and libraries import $count functions of Windows, each exported by Windows 10 1809"
