#!/usr/bin/env bash
# The browser tests' driver: Debian's Chromium, driven by puppeteer-core, with the scripts of
# tests/browser/ and bench/ beside its packages in build-wasm/browser-tests/. Sourced by
# scripts/wasmtests.sh and bench/browser.sh.

# install_driver ROOT OUT: sets DRIVER to the driver's folder, ready to run.
install_driver() {
  local root="$1" out="$2"
  # npm only where node came without it.
  # Python for the site's own server (scripts/serve.py), which the site tests serve it with too.
  install_missing chromium nodejs python3
  command -v npm > /dev/null || install_missing npm
  # The driver's packages as its lock file names them, installed outside the checkout; no
  # browser is downloaded.
  DRIVER="$out/browser-tests"
  mkdir -p "$DRIVER"
  cp "$root/tests/browser/package.json" "$root/tests/browser/package-lock.json" \
    "$root"/tests/browser/*.mjs "$root"/bench/*.mjs "$DRIVER/"
  if ! cmp -s "$DRIVER/package-lock.json" "$DRIVER/node_modules/.package-lock.json.installed" 2>/dev/null; then
    (cd "$DRIVER" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
    cp "$DRIVER/package-lock.json" "$DRIVER/node_modules/.package-lock.json.installed"
  fi
}
