#!/usr/bin/env bash
# Redraws the README's pictures from the real window, headless and at 200 % for sharpness:
# resources/screenshots/start.png as it starts, solved.png with every panel solved.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

cmake --build "$BUILD" --target screenshot
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 "$BUILD/scripts/screenshot" "$ROOT/resources/screenshots"
echo "Written: resources/screenshots/start.png, resources/screenshots/solved.png"
