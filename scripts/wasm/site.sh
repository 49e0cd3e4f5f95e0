#!/usr/bin/env bash
# The browser build's static site; sourced by scripts/wasm.sh.
#
# place_program SITE JS WASM TITLE [COMPRESS]: the program's script and module in SITE, named by a hash
# of their content, each also compressed with gzip and brotli beside it (unless COMPRESS is 0),
# then the page that loads them and the service worker that keeps every file of the site. Made
# again whenever the program changes; the rest of the site stays. TITLE is the window's, the
# page's too. COMPRESS may name a folder that keeps the compressed copies of the last program
# placed, taken from there while the program stays the same (brotli's best takes half a minute).
place_program() {
  local site="$1" js="$2" wasm="$3" title="$4" compress="${5:-1}"
  local here program
  here="$(dirname "${BASH_SOURCE[0]}")"
  program="ostek-calculator-$(cat "$js" "$wasm" | sha256sum | cut -c1-16)"
  rm -f "$site"/ostek-calculator-*
  cp "$js" "$site/$program.js"
  cp "$wasm" "$site/$program.wasm"
  chmod 644 "$site/$program.js" "$site/$program.wasm"
  if [ "$compress" != 0 ]; then
    compress_program "$site" "$program" "$compress" || return 1
  fi
  sed -e "s/@PROGRAM@/$program/g" -e "s/@TITLE@/$title/g" \
    -e "s/@WASM_BYTES@/$(stat -c %s "$site/$program.wasm")/" "$here/index.html" > "$site/index.html"
  # Every file but the compressed copies, which the server hands out in their place; a folder's
  # page under the folder's name, as it is opened.
  local files build_id
  files="$(cd "$site" && find . -type f ! -name '*.gz' ! -name '*.br' ! -name sw.js | LC_ALL=C sort |
    sed -e 's|^\./||' -e 's|^index\.html$|./|' -e 's|/index\.html$|/|' -e 's/.*/"&"/' | paste -sd, -)"
  # The build is named by all its files (the page as it is before it holds the name), and the
  # page registers the worker by it: a new build is a new worker for the browser, whatever it
  # holds of the old one.
  build_id="$(cd "$site" && find . -type f ! -name sw.js -print0 | LC_ALL=C sort -z | xargs -0 sha256sum |
    sha256sum | cut -c1-16)"
  sed -i "s/@BUILD_ID@/$build_id/g" "$site/index.html"
  allow_inline_scripts "$site/index.html"
  sed -e "s|@FILES@|$files|" -e "s/@BUILD_ID@/$build_id/" \
    -e "s|@PROGRAM_FILES@|\"$program.js\",\"$program.wasm\"|" "$here/sw.js" > "$site/sw.js"
}

# allow_inline_scripts PAGE: PAGE's content security policy names each of its inline scripts
# (<script> without attributes) by the hash of its bytes, in place of @INLINE_SCRIPTS@; only
# they run of the scripts in the page itself.
allow_inline_scripts() {
  local page="$1" rest script digest hashes=""
  rest="$(cat "$page")"
  while [[ "$rest" == *"<script>"* ]]; do
    rest="${rest#*<script>}"
    script="${rest%%</script>*}"
    rest="${rest#*</script>}"
    digest="$(printf '%s' "$script" | sha256sum | cut -c1-64)"
    # The digest's bytes in base64, as the policy names them.
    # shellcheck disable=SC2059 # the format is the digest's bytes written as escapes
    hashes+="${hashes:+ }'sha256-$(printf "$(printf '%s' "$digest" | sed 's/../\\x&/g')" | base64 -w0)'"
  done
  sed -i "s|@INLINE_SCRIPTS@|$hashes|" "$page"
}

# compress_program SITE PROGRAM COMPRESS: PROGRAM's script and module in SITE compressed beside
# them, the four at once; or copied from the folder COMPRESS (unless it is 1) where they were kept.
compress_program() {
  local site="$1" program="$2" kept="$3" file pids=() pid
  if [ "$kept" != 1 ] && [ -f "$kept/$program.wasm.br" ]; then
    cp -p "$kept/$program".* "$site/"
    return
  fi
  for file in "$site/$program.js" "$site/$program.wasm"; do
    gzip -9 -n -k "$file" & pids+=($!)
    brotli -q 11 -k "$file" & pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || return 1; done
  if [ "$kept" != 1 ]; then
    rm -rf "$kept" "$kept.new"
    mkdir -p "$kept.new"
    cp -p "$site/$program".*.gz "$site/$program".*.br "$kept.new/"
    mv "$kept.new" "$kept"
  fi
}
