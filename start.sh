#!/usr/bin/env bash
# Installs what is missing, builds the calculator and starts it.
set -euo pipefail
cd "$(dirname "$0")"

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "start.sh: no display found (DISPLAY and WAYLAND_DISPLAY are unset); the calculator needs a desktop session." >&2
  exit 1
fi
source scripts/setup.sh
exec "$BUILD/app/ostek-calculator"
