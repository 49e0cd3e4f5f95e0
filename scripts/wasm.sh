#!/usr/bin/env bash
# Builds the calculator for web browsers on Debian: Qt for WebAssembly built from Debian 13's own
# source with Debian 13's Emscripten, in a Debian 13 root of the build's own (both once, into a
# cache outside the checkout), then there the program, its tests and the static site, all under
# build-wasm/. This machine keeps its own release and packages. Built from a clean commit, the
# site is the very one a release of that commit holds (scripts/release.sh takes it): the site the
# suite tests is the released one.
# Usage: scripts/wasm.sh [--root]   (--root: only the root, which test.sh makes while it builds
#        the rest)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/build-wasm"
CACHE="${CALC_WASM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ostek-calculator-wasm}"
JOBS="${JOBS:-$(nproc)}"
# Nothing of the caller's session reaches the site.
export LC_ALL=C.UTF-8 TZ=UTC
unset LANG LANGUAGE

source "$ROOT/scripts/packages.sh"
source "$ROOT/scripts/version.sh"
source "$ROOT/scripts/releaseof.sh"
# This machine only makes the build's root and runs the build there; it keeps its own packages.
install_missing mmdebstrap util-linux git dpkg-dev
source "$ROOT/scripts/wasm/browserroot.sh"
mkdir -p "$OUT"
make_build_root "$CACHE"
[ "${1:-}" != --root ] || exit 0

# Qt 6.8, the long-term version of Debian 13, whose WebAssembly platform reads text from input
# methods, stays sharp when the page is zoomed and has a screen-reader tree; the version of the
# root's Qt tools (moc, rcc, uic), which must be the same.
QT_SOURCE_VERSION="$(dpkg-query --admindir="$BUILD_ROOT/var/lib/dpkg" -W -f='${source:Version}' qt6-base-dev)"
# Debian's series names its security fixes "upstream_cve-…"; one of them is written over an
# earlier fix of the same file, which comes along.
QT_SECURITY_PREREQUISITES=(upstream_QColorTransferGeneric_fix_BT2100PQEOTF.patch)
# The fixes of this build's own to the WebAssembly platform and the test library, in name order.
QT_PATCHES=("$ROOT"/scripts/wasm/qtbase-*.patch)

# Static, one thread (a page without cross-origin isolation has no shared memory), Core, Gui,
# Widgets and Test. Without dlopen: Qt's text engine would try to load a library for Thai text
# and abort. Built for size (-Oz); relocatable, so that the program holds no folder of the
# machine that built Qt; the parts of Qt the window never uses are left out, and the input
# dialog too, which only the Windows style needs. Compiled as a unity build (batches of Qt's
# sources as one file each), which takes far less time; without Qt's software bill of
# materials, which nothing ships and whose configure and install steps checksum every file.
# What the page's window needs even less than the desktop's (every part left out is a part of
# the download): style sheets (its program takes no arguments; the Windows style stays, as the
# style sheets' header names it), the item views and what only they serve (combo boxes,
# completers, tab bars, the models of lists), spin boxes, sliders, progress bars, message boxes,
# gestures and "What's this", the calendars besides the Gregorian, the image formats besides PNG
# and XPM (the cursors of drag and drop), painting into images of 16 bits or floats a channel
# (the page's images have 8), SHA-3 built for size rather than speed, and HarfBuzz: the
# window's texts (Chinese, digits, Latin letters and signs in one face, no kerning) need no
# shaping beyond each character's glyph and advance, which Qt's own path gives alike.
QT_UNUSED_IN_THE_PAGE=(
  -DFEATURE_style_stylesheet=OFF
  -DFEATURE_itemviews=OFF -DFEATURE_combobox=OFF -DFEATURE_completer=OFF -DFEATURE_tabbar=OFF
  -DFEATURE_tabwidget=OFF -DFEATURE_standarditemmodel=OFF -DFEATURE_stringlistmodel=OFF
  -DFEATURE_proxymodel=OFF -DFEATURE_spinbox=OFF -DFEATURE_slider=OFF -DFEATURE_progressbar=OFF
  -DFEATURE_messagebox=OFF -DFEATURE_gestures=OFF -DFEATURE_whatsthis=OFF
  -DFEATURE_hijricalendar=OFF -DFEATURE_islamiccivilcalendar=OFF -DFEATURE_jalalicalendar=OFF
  -DFEATURE_imageformat_bmp=OFF -DFEATURE_imageformat_ppm=OFF -DFEATURE_imageformat_xbm=OFF
  -DFEATURE_raster_64bit=OFF -DFEATURE_raster_fp=OFF -DFEATURE_sha3_fast=OFF -DFEATURE_harfbuzz=OFF
)
# shellcheck disable=SC2206 # CALC_WASM_QT_FLAGS split on purpose: it holds several options
QT_FLAGS=(
  -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
  -DCMAKE_BUILD_TYPE=Release
  -DQT_USE_DEFAULT_CMAKE_OPTIMIZATION_FLAGS=ON
  "-DCMAKE_C_FLAGS_RELEASE=-Oz -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELEASE=-Oz -DNDEBUG"
  -DBUILD_SHARED_LIBS=OFF -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten -DFEATURE_relocatable=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_thread=OFF -DFEATURE_library=OFF -DQT_UNITY_BUILD=ON -DQT_GENERATE_SBOM=OFF
  "${QT_UNUSED_FEATURES[@]}" -DFEATURE_inputdialog=OFF
  "${QT_UNUSED_IN_THE_PAGE[@]}"
  ${CALC_WASM_QT_FLAGS:-}
)

# The root's Debian source of its Qt, with the security fixes of Debian's series (and what they
# need) in the series' order, this build's own fixes, and the wasm platform's own fonts left out.
wasm_qt_source() {
  local work="$1" patch
  dpkg-source --skip-patches -x "$BUILD_ROOT"/usr/src/qt6-base/*.dsc "$work/qtbase" > /dev/null
  while read -r patch; do
    case " ${QT_SECURITY_PREREQUISITES[*]} " in *" $patch "*) ;; *)
      case "$patch" in cve-*|*_cve-*) ;; *) continue ;; esac ;;
    esac
    patch -d "$work/qtbase" -p1 -s < "$work/qtbase/debian/patches/$patch"
  done < "$work/qtbase/debian/patches/series"
  for patch in "${QT_PATCHES[@]}"; do
    patch -d "$work/qtbase" -p1 -s < "$patch"
  done
  sed -i -f "$ROOT/scripts/wasm/qtsource.sed" "$work/qtbase/src/plugins/platforms/wasm/CMakeLists.txt"
}

build_qt() {
  local files=() patch
  for patch in "${QT_PATCHES[@]}"; do files+=(--recipe-file "$patch"); done
  cross_qt wasm --label WebAssembly --cache "$CACHE" --source-version "$QT_SOURCE_VERSION" \
    --fetch wasm_qt_source --run in_root --recipe-file "$ROOT/scripts/wasm/qtsource.sed" "${files[@]}" \
    --key "${QT_SECURITY_PREREQUISITES[*]}" --key "root $BUILD_ROOT_KEY" \
    --tool emcc --tool clang-19 --tool wasm-opt --tool node --tool /usr/lib/qt6/libexec/moc \
    --jobs "$JOBS" -- "${QT_FLAGS[@]}"
  QT_PREFIX="$CROSS_QT_PREFIX"
  QT_VERSION="$CROSS_QT_VERSION"
}

# Qt's Chinese texts, for the fields' edit menu, and the window's Song face, in the root.
TRANSLATION=/usr/share/qt6/translations/qtbase_zh_CN.qm
FACE=/usr/share/fonts/truetype/arphic/uming.ttc

# The window's face cut down to the characters the program can show (scripts/wasm/font.py): the
# texts of its sources outside the tests, Qt's texts of the edit menu, what a user types. In a
# checkout only the files git tracks, which are all a clone or a release's source holds.
FONT="$OUT/font/uming-subset.ttf"
make_font() {
  mkdir -p "$OUT/font"
  local sources=() file
  if [ "$(git -C "$ROOT" rev-parse --show-toplevel 2> /dev/null)" = "$(cd "$ROOT" && pwd -P)" ]; then
    while IFS= read -r -d '' file; do
      [ ! -f "$ROOT/$file" ] || sources+=("$ROOT/$file")
    done < <(git -C "$ROOT" ls-files -z -- '*.cpp' '*.h' ':!:tests/' ':!:bench/' ':!:scripts/' ':!:build*/' |
      LC_ALL=C sort -z)
  else
    mapfile -d '' sources < <(find "$ROOT" \( -path "$ROOT/build*" -o -path "$ROOT/tests" -o -path "$ROOT/bench" \
      -o -path "$ROOT/scripts" \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 | LC_ALL=C sort -z)
  fi
  in_root python3 "$ROOT/scripts/wasm/font.py" "$FACE" "$FONT.new" "$TRANSLATION" QLineEdit "${sources[@]}"
  # Made again only when it changes: every program carries it.
  if cmp -s "$FONT.new" "$FONT"; then rm "$FONT.new"; else mv "$FONT.new" "$FONT"; fi
}

# Qt's Chinese texts cut down to the classes this Qt holds (scripts/wasm/qmcut.py): the texts of
# the parts left out of it are never asked for.
CUT_TRANSLATION="$OUT/translation/qtbase_zh_CN.qm"
cut_translation() {
  mkdir -p "$OUT/translation"
  in_root python3 "$ROOT/scripts/wasm/qmcut.py" "$TRANSLATION" "$CUT_TRANSLATION.new" \
    "$QT_PREFIX"/lib/libQt6{Core,Gui,Widgets,OpenGL}.a "$QT_PREFIX"/plugins/platforms/libqwasm.a
  if cmp -s "$CUT_TRANSLATION.new" "$CUT_TRANSLATION"; then rm "$CUT_TRANSLATION.new"; else mv "$CUT_TRANSLATION.new" "$CUT_TRANSLATION"; fi
}

# The suite's builds compile through the root's compiler cache, as the Linux build does
# (scripts/compilecache.sh): in the cache's folder ccache/, bounded, with the paths under the
# checkout taken relative to it (the compiles map them away), so that a clone in another folder
# reuses what an earlier one compiled; the compilers known by their packages' versions, which a
# root never changes. A release (CCACHE_DISABLE) compiles everything itself.
compile_cache() {
  if [ -n "${CCACHE_DISABLE:-}" ]; then
    LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=)
    COMPILE_CACHE=()
    return
  fi
  local compilers
  compilers="$(dpkg-query --admindir="$BUILD_ROOT/var/lib/dpkg" -W -f='${Package} ${Version}\n' \
    emscripten clang-19 binaryen | paste -sd' ')"
  LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  COMPILE_CACHE=(env CCACHE_DIR="$CACHE/ccache" CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-1G}"
    CCACHE_BASEDIR="$ROOT" CCACHE_COMPILERCHECK="string:$compilers" CCACHE_DEPEND=1)
}

build_calculator() {
  # The test programs are linked with few optimizations, which takes a tenth of the time; the
  # program itself for speed (app/CMakeLists.txt). Qt's toolchain file named as its qt-cmake
  # names it (which fails where the path has a space). The folders of the checkout and of the
  # build are left out of the program (quoted for the shell that runs each compile). A build
  # folder configured with another Qt, of an earlier recipe, starts anew: CMake keeps the Qt it
  # found first.
  local maps="-ffile-prefix-map='$ROOT'=. -ffile-prefix-map='$OUT'=build-wasm" configured
  configured="$(sed -n 's/^Qt6_DIR:[A-Z]*=//p' "$OUT/build/CMakeCache.txt" 2> /dev/null)" || true
  [ -z "$configured" ] || [ "$configured" = "$QT_PREFIX/lib/cmake/Qt6" ] || rm -rf "$OUT/build"
  resources_at_epoch "$OUT/build"
  compile_cache
  in_root cmake -DCMAKE_TOOLCHAIN_FILE="$QT_PREFIX/lib/cmake/Qt6/qt.toolchain.cmake" \
    -S "$ROOT" -B "$OUT/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="$maps" \
    -DBUILD_TESTING="${BUILD_TESTING:-ON}" -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-O1 \
    "${LAUNCHER[@]}" -DCALC_BUNDLED_FONT="$FONT" -DCALC_BUNDLED_TRANSLATION="$CUT_TRANSLATION" > /dev/null
  in_root "${COMPILE_CACHE[@]}" cmake --build "$OUT/build" --parallel "$JOBS"
}

VERSION="$(project_version)"
TITLE="$(window_title "$VERSION")"
SITE="$OUT/site"
PROGRAM=ostek-calculator
# Every time in the program's resources and of the site's files is the commit's, so that two
# builds of one commit give the same files.
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(commit_time "$ROOT" 2>/dev/null || date +%s)}"
# A build of a clean commit made as a release makes it is a release's.
RELEASE_OF="$(clean_commit "$ROOT")"
if [ -n "${CALC_SOURCE_ARCHIVE:-}" ] || [ -n "${CALC_WASM_QT_FLAGS:-}" ] ||
  { [ -n "$RELEASE_OF" ] && [ "$SOURCE_DATE_EPOCH" != "$(commit_time "$ROOT")" ]; }; then
  RELEASE_OF=""
fi
mark_release_of "$OUT" ""

# The static site: the page, the program, the icon, the manifest and the service worker that
# keeps them for offline use, the licences and the program's source (scripts/wasm/site.sh).
make_site() {
  rm -rf "$SITE"
  mkdir -p "$SITE/licenses"
  cp "$ROOT/resources/calculator.svg" "$SITE/icon.svg"
  cp "$ROOT/resources/icons/256x256.png" "$SITE/icon.png"
  sed "s/@TITLE@/$TITLE/" "$ROOT/scripts/wasm/manifest.webmanifest" > "$SITE/manifest.webmanifest"
  make_licenses
  # The compressed copies of the last program are kept in the cache for the suite's builds (a
  # clone in another folder builds the same program), in the build folder for a release's.
  local kept="$CACHE/compressed" lock
  [ -z "${CCACHE_DISABLE:-}" ] || kept="$OUT/compressed"
  lock_cache lock "$CACHE/.compressed-lock" "The compressed program"
  in_root bash -c 'source "$1" && place_program "${@:2}"' site "$ROOT/scripts/wasm/site.sh" \
    "$SITE" "$OUT/build/app/$PROGRAM.js" "$OUT/build/app/$PROGRAM.wasm" "$TITLE" "$kept"
  exec {lock}>&-
  find "$SITE" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
  local program
  program="$(ls "$SITE"/"$PROGRAM"-*.wasm)"
  echo "The site: $(du -sh "$SITE" | cut -f1); the program $(stat -c %s "$program") bytes," \
    "$(stat -c %s "$program.gz") gzip, $(stat -c %s "$program.br") brotli"
}

# The program links Qt statically, whose WebAssembly platform is under the GPL-3.0: the site
# carries the GPL, Qt's licences, the font's licence and the program's source.
# The texts are named .txt, which any static server sends as text, and each that is not plain
# ASCII starts with the byte order mark, which makes a browser read it as UTF-8 where the server
# names no character set (python3 -m http.server sends text/plain alone).
make_licenses() {
  local licenses="$SITE/licenses" text
  mkdir -p "$licenses/font" "$licenses/qt"
  local doc="$BUILD_ROOT/usr/share/doc/fonts-arphic-uming"
  as_text "$licenses/LICENSE.txt" < "$ROOT/LICENSE"
  for text in "$QT_PREFIX"/LICENSES/*.txt; do as_text "$licenses/qt/${text##*/}" < "$text"; done
  zcat "$doc/license/english/ARPHICPL.TXT.gz" | as_text "$licenses/font/ARPHICPL.txt"
  zcat "$doc/license/zh_CN.utf-8/ARPHICPL.txt.gz" | as_text "$licenses/font/ARPHICPL.zh_CN.txt"
  as_text "$licenses/font/copyright.txt" < "$doc/copyright"
  licence_index "$licenses/qt" > "$licenses/qt/index.html"
  # The archive a release gives (CALC_SOURCE_ARCHIVE), or the source as git holds it, made as a
  # release makes it.
  local archive="$PROGRAM-$VERSION-source.tar.gz" tree
  if [ -n "${CALC_SOURCE_ARCHIVE:-}" ]; then
    cp "$CALC_SOURCE_ARCHIVE" "$licenses/$archive"
  else
    tree="$(git -C "$ROOT" stash create 2>/dev/null || true)"
    source_archive "$ROOT" "${tree:-HEAD}" "$PROGRAM-$VERSION" > "$licenses/$archive"
  fi
  sed -e "s/@VERSION@/$VERSION/g" -e "s/@QT_VERSION@/$QT_VERSION/g" \
    -e "s/@QT_SOURCE_VERSION@/$QT_SOURCE_VERSION/g" -e "s/@ARCHIVE@/$archive/g" \
    "$ROOT/scripts/wasm/licenses.html" > "$licenses/index.html"
}

# as_text FILE: the standard input in FILE, with the byte order mark first unless it is ASCII.
as_text() {
  cat > "$1.part"
  if LC_ALL=C grep -q '[^[:print:][:space:]]' "$1.part"; then printf '\357\273\277' > "$1"; else : > "$1"; fi
  cat "$1.part" >> "$1"
  rm "$1.part"
}

# licence_index FOLDER: a page that links the texts in FOLDER, for servers that list no folders.
licence_index() {
  local text
  printf '<!doctype html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n<title>Qt licences</title>\n'
  printf '<style>body { font: 15px/1.6 sans-serif; max-width: 46em; margin: 2em auto; padding: 0 1em; }</style>\n'
  printf '</head>\n<body>\n<h1>Qt %s licences</h1>\n<p><a href="../" lang="zh-CN">许可证与源代码</a></p>\n<ul>\n' "$QT_VERSION"
  for text in "$1"/*.txt; do
    printf '<li><a href="%s">%s</a></li>\n' "${text##*/}" "${text##*/}"
  done
  printf '</ul>\n</body>\n</html>\n'
}

# What built the site, for a release's build information: the root's tools and the cached Qt.
build_information() {
  dpkg-query --admindir="$BUILD_ROOT/var/lib/dpkg" -W -f='${Package} ${Version}\n' "$@" |
    awk -v qt="$(basename -- "$QT_PREFIX")" -v source="$QT_SOURCE_VERSION" '
      { version[$1] = $2 }
      END {
        printf "Browser-System: Debian 13 (trixie), the browser build'"'"'s own root\n"
        printf "Emscripten: %s (clang %s, binaryen %s, node %s)\n", version["emscripten"],
          version["clang-19"], version["binaryen"], version["nodejs"]
        printf "Browser-Qt: %s (built from Debian 13'"'"'s source qt6-base %s)\n", qt, source
        printf "Browser-Tools: qt6-base-dev-tools %s, fonttools %s, brotli %s\n",
          version["qt6-base-dev-tools"], version["python3-fonttools"], version["brotli"]
      }'
}

build_qt
make_font
cut_translation
build_calculator
make_site
build_information emscripten clang-19 binaryen nodejs qt6-base-dev-tools python3-fonttools brotli \
  > "$OUT/buildinfo"
# Still the commit it began with, nothing changed meanwhile: the site is a release's.
[ "$(clean_commit "$ROOT")" = "$RELEASE_OF" ] || RELEASE_OF=""
mark_release_of "$OUT" "$RELEASE_OF"
