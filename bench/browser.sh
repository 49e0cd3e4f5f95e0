#!/usr/bin/env bash
# Times the browser build's first frame against a plain page of four forms (bench/browserload.mjs),
# from the site scripts/wasm.sh wrote. Usage: bench/browser.sh [ROUNDS] [--link]   (5 rounds by
# default; --link: over a link of 10 Mbit/s and 20 ms as well)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/build-wasm"
source "$ROOT/scripts/packages.sh"
source "$ROOT/scripts/wasm/driver.sh"
[ -f "$OUT/site/index.html" ] || { echo "bench/browser.sh: no site in $OUT/site: run scripts/wasm.sh first" >&2; exit 1; }
install_driver "$ROOT" "$OUT"
echo "Machine: $(nproc) cores; $(chromium --version 2>/dev/null | head -n 1)"
rounds=5 link=0
for argument in "$@"; do
  case "$argument" in --link) link=1 ;; *) rounds="$argument" ;; esac
done
node "$DRIVER/browserload.mjs" "$OUT/site" "$rounds"
[ "$link" = 0 ] || node "$DRIVER/browserload.mjs" "$OUT/site" "$rounds" --link
