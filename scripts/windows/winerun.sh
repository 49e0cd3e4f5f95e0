#!/usr/bin/env bash
# Runs one Windows program under Wine, as ctest's emulator of the Windows build:
# winerun.sh QT_BIN PROGRAM ARGUMENT... The prefix is WINEPREFIX, or build-windows/wine.
set -euo pipefail
QT_BIN="$1"
shift
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$ROOT/build-windows/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml="
# Qt's libraries and the compiler's run-time ones, found by Windows' search path.
export WINEPATH="Z:${QT_BIN//\//\\}"
# Wine hands the program no variable of the Unix side named QT_*: they go over as WINEQT_*.
for name in $(compgen -e); do
  case "$name" in QT_*) export "WINE$name=${!name}" ;; esac
done
# Offscreen, the toolkit's fonts come from one folder: the Song face the tests expect.
export WINEQT_QPA_FONTDIR="${WINEQT_QPA_FONTDIR:-Z:\\usr\\share\\fonts\\truetype\\arphic}"
# Qt Test's plain log goes to the debugger channel where a program has no console.
export WINEQT_FORCE_STDERR_LOGGING=1
# A fatal error of a Windows program can wait on a message box: no run outlives this.
exec timeout --kill-after=10 "${WINE_TIMEOUT:-600}" wine "$@"
