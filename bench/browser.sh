#!/usr/bin/env bash
# Times the browser build's first frame against a plain page of four forms (bench/browserload.mjs),
# from the site scripts/wasm.sh wrote (or another one, SITE). Usage:
# bench/browser.sh [ROUNDS] [--link] [SITE]   (9 rounds by default; --link: over a link of
# 10 Mbit/s and 20 ms as well)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/build-wasm"
SITE="$OUT/site"
source "$ROOT/scripts/packages.sh"
source "$ROOT/scripts/wasm/driver.sh"
rounds=9 link=0
for argument in "$@"; do
  case "$argument" in --link) link=1 ;; [0-9]*) rounds="$argument" ;; *) SITE="$argument" ;; esac
done
[ -f "$SITE/index.html" ] || { echo "bench/browser.sh: no site in $SITE: run scripts/wasm.sh first" >&2; exit 1; }
install_driver "$ROOT" "$OUT"
echo "Machine: $(nproc) cores; $(chromium --version 2>/dev/null | head -n 1)"
node "$DRIVER/browserload.mjs" "$SITE" "$rounds"
[ "$link" = 0 ] || node "$DRIVER/browserload.mjs" "$SITE" "$rounds" --link
