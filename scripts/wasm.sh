#!/usr/bin/env bash
# Builds the calculator for web browsers on Debian: Qt for WebAssembly built from Debian's own
# source with Debian's Emscripten (once, into a cache outside the checkout), then the program,
# its tests and the static site, all under build-wasm/.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/build-wasm"
CACHE="${CALC_WASM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ostek-calculator-wasm}"
JOBS="${JOBS:-$(nproc)}"

source "$ROOT/scripts/packages.sh"
source "$ROOT/scripts/version.sh"
# pyftsubset, which cuts the font down, is in fonttools (python3-fonttools is only the module).
install_missing \
  emscripten binaryen node-acorn cmake ninja-build git \
  qt6-base-dev qt6-base-dev-tools dpkg-dev \
  fonttools fonts-arphic-uming qt6-translations-l10n

# The host Qt gives the cross build its tools (moc, rcc, uic); both must be the same version,
# so the source is that of the installed package.
source "$ROOT/scripts/qtsource.sh"
source "$ROOT/scripts/crossqt.sh"

# Qt's CMake finds Emscripten only through an SDK's folder: a stand-in that points at Debian's
# package, made anew each run in a folder of the user's whose path has no space (Qt's CMake
# cannot run emcc from one that has). emcc's optimizer needs Debian's node modules (acorn),
# where only Debian's node looks.
EMSCRIPTEN=/usr/share/emscripten
export EMSCRIPTEN
export NODE_PATH=/usr/share/nodejs
export EMSDK="/tmp/ostek-calculator-emsdk-$(id -u)"
mkdir -p -m 700 "$EMSDK"
[ -O "$EMSDK" ] && [ ! -L "$EMSDK" ] || { echo "wasm.sh: $EMSDK is not the user's own folder" >&2; exit 1; }
mkdir -p "$EMSDK/upstream/emscripten"
echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" > "$EMSDK/.emscripten"
ln -sfn /usr/bin/emcc "$EMSDK/upstream/emscripten/emcc"
ln -sfn "$EMSCRIPTEN/cmake" "$EMSDK/upstream/emscripten/cmake"
TOOLCHAIN="$EMSCRIPTEN/cmake/Modules/Platform/Emscripten.cmake"

# Static, one thread (a page without cross-origin isolation has no shared memory), Core, Gui,
# Widgets and Test. Without dlopen: Qt's text engine would try to load a library for Thai text
# and abort. Built for size (-Oz); the parts of Qt the window never uses are left out, and the
# input dialog too, which only the Windows style needs.
QT_FLAGS=(
  -DCMAKE_BUILD_TYPE=Release
  -DQT_USE_DEFAULT_CMAKE_OPTIMIZATION_FLAGS=ON
  "-DCMAKE_C_FLAGS_RELEASE=-Oz -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELEASE=-Oz -DNDEBUG"
  -DBUILD_SHARED_LIBS=OFF -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_thread=OFF -DFEATURE_library=OFF
  "${QT_UNUSED_FEATURES[@]}" -DFEATURE_inputdialog=OFF
  ${CALC_WASM_QT_FLAGS:-}
)

# Debian's source, with the wasm platform's own fonts left out.
wasm_qt_source() {
  fetch_qt_source "$1"
  sed -i -f "$ROOT/scripts/wasm/qtsource.sed" "$1/qtbase/src/plugins/platforms/wasm/CMakeLists.txt"
}

build_qt() {
  cross_qt wasm --label WebAssembly --cache "$CACHE" --source-version "$QT_SOURCE_VERSION" \
    --fetch wasm_qt_source --recipe-function fetch_qt_source \
    --recipe-file "$ROOT/scripts/wasm/qtsource.sed" --toolchain "$TOOLCHAIN" \
    --tool emcc --tool /usr/bin/clang-14 --tool wasm-opt --jobs "$JOBS" -- "${QT_FLAGS[@]}"
  QT_PREFIX="$CROSS_QT_PREFIX"
  QT_VERSION="$CROSS_QT_VERSION"
}

# Qt's Chinese texts, for the fields' edit menu.
TRANSLATION=/usr/share/qt6/translations/qtbase_zh_CN.qm

# The window's Song face cut down to the characters the program can show: those of its sources
# outside the tests, of Qt's texts of the edit menu, and printable ASCII for what the user types.
FONT="$OUT/font/uming-subset.ttf"
make_font() {
  mkdir -p "$OUT/font"
  { find "$ROOT" -path "$ROOT/build*" -prune -o -path "$ROOT/tests" -prune -o -path "$ROOT/bench" -prune \
      -o -path "$ROOT/scripts" -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z | xargs -0 cat
    python3 "$ROOT/scripts/wasm/qmtexts.py" "$TRANSLATION" QLineEdit
  } | python3 -c '
import sys
text = sys.stdin.read()
chars = {c for c in text if ord(c) > 0x7e} | {chr(c) for c in range(0x20, 0x7f)}
print("".join(sorted(chars)))' > "$OUT/font/characters.txt"
  pyftsubset /usr/share/fonts/truetype/arphic/uming.ttc --font-number=0 \
    --text-file="$OUT/font/characters.txt" --output-file="$FONT.new"
  # Made again only when it changes: every program carries it.
  if cmp -s "$FONT.new" "$FONT"; then rm "$FONT.new"; else mv "$FONT.new" "$FONT"; fi
}

build_calculator() {
  # The test programs are linked with few optimizations, which takes a tenth of the time; the
  # program itself for size (app/CMakeLists.txt). Qt's toolchain file named as its qt-cmake
  # names it (which fails where the path has a space).
  cmake -DCMAKE_TOOLCHAIN_FILE="$QT_PREFIX/lib/cmake/Qt6/qt.toolchain.cmake" \
    -S "$ROOT" -B "$OUT/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-O1 -DCALC_BUNDLED_FONT="$FONT" \
    -DCALC_BUNDLED_TRANSLATION="$TRANSLATION" > /dev/null
  cmake --build "$OUT/build" --parallel "$JOBS"
}

VERSION="$(project_version)"
TITLE="$(window_title "$VERSION")"
SITE="$OUT/site"
PROGRAM=ostek-calculator

# The static site: the page, the program and Qt's loader, the icon, the manifest and the service
# worker that keeps them for offline use, the licences and the program's source.
make_site() {
  rm -rf "$SITE"
  mkdir -p "$SITE/licenses"
  local build="$OUT/build/app"
  cp "$build/$PROGRAM.js" "$build/$PROGRAM.wasm" "$build/qtloader.js" "$SITE/"
  gzip -9 -n -k "$SITE/$PROGRAM.wasm"
  cp "$ROOT/resources/calculator.svg" "$SITE/icon.svg"
  cp "$ROOT/resources/icons/256x256.png" "$SITE/icon.png"
  sed "s/@TITLE@/$TITLE/" "$ROOT/scripts/wasm/manifest.webmanifest" > "$SITE/manifest.webmanifest"
  sed -e "s/@WASM_BYTES@/$(stat -c %s "$SITE/$PROGRAM.wasm")/" -e "s/@TITLE@/$TITLE/" \
    "$ROOT/scripts/wasm/index.html" > "$SITE/index.html"
  make_licenses
  local files build_id
  files="$(cd "$SITE" && find . -type f ! -name '*.gz' | sort | sed 's|^\./||' |
    grep -vx 'index.html' | sed 's/.*/"&"/' | paste -sd, -)"
  build_id="$(cd "$SITE" && find . -type f -print0 | sort -z | xargs -0 sha256sum | sha256sum | cut -c1-12)"
  sed -e "s|@FILES@|\"./\",$files|" -e "s/@BUILD_ID@/$build_id/" "$ROOT/scripts/wasm/sw.js" > "$SITE/sw.js"
  du -sh "$SITE"
}

# The program links Qt statically, whose WebAssembly platform is under the GPL-3.0: the site
# carries the GPL, Qt's licences, the font's licence and the program's source.
make_licenses() {
  local licenses="$SITE/licenses"
  cp "$ROOT/LICENSE" "$licenses/LICENSE"
  cp -r "$QT_PREFIX/LICENSES" "$licenses/qt"
  mkdir -p "$licenses/font"
  local doc=/usr/share/doc/fonts-arphic-uming
  zcat "$doc/license/english/ARPHICPL.TXT.gz" > "$licenses/font/ARPHICPL.txt"
  zcat "$doc/license/zh_CN.utf-8/ARPHICPL.txt.gz" > "$licenses/font/ARPHICPL.zh_CN.txt"
  cp "$doc/copyright" "$licenses/font/copyright"
  local archive="$PROGRAM-$VERSION-source.tar.gz" tree
  tree="$(git -C "$ROOT" stash create 2>/dev/null || true)"
  git -C "$ROOT" archive --format=tar.gz --prefix="$PROGRAM-$VERSION/" -o "$licenses/$archive" "${tree:-HEAD}"
  sed -e "s/@VERSION@/$VERSION/g" -e "s/@QT_VERSION@/$QT_VERSION/g" \
    -e "s/@QT_SOURCE_VERSION@/$QT_SOURCE_VERSION/g" -e "s/@ARCHIVE@/$archive/g" \
    "$ROOT/scripts/wasm/licenses.html" > "$licenses/index.html"
}

build_qt
make_font
build_calculator
make_site
