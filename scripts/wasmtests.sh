#!/usr/bin/env bash
# Runs the browser build (scripts/wasm.sh) in build-wasm/: the pure test programs under node,
# the window's test programs in headless Chromium, then the site served on 127.0.0.1, and a new
# build of it served in its place.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/build-wasm"

source "$ROOT/scripts/packages.sh"
source "$ROOT/scripts/version.sh"
source "$ROOT/scripts/wasm/driver.sh"
install_driver "$ROOT" "$OUT"

# The site as a new build of it would be: its program's module with one more (custom) section,
# every file a day newer.
TITLE="$(window_title "$(built_version "$OUT/build")")"
CHANGED="$OUT/site-changed"
rm -rf "$CHANGED"
cp -r "$OUT/site" "$CHANGED"
{ cat "$OUT/build/app/ostek-calculator.wasm"; printf '\0\017\015ostek-changed1'; } > "$OUT/changed.wasm"
source "$ROOT/scripts/wasm/site.sh"
place_program "$CHANGED" "$OUT/build/app/ostek-calculator.js" "$OUT/changed.wasm" "$TITLE" 0
find "$CHANGED" -exec touch --no-dereference --date="@$(( $(stat -c %Y "$OUT/site/index.html") + 86400 ))" {} +

node "$DRIVER/run.mjs" "$OUT/build" "$OUT/site" "$CHANGED" "$ROOT/resources/screenshots/start.png" "$TITLE"
