#!/usr/bin/env bash
# Builds the calculator for 64-bit Windows on Debian: Qt cross-built from Debian 12's own source
# with Debian 12's MinGW-w64, in a Debian 12 root of the build's own (both once, into a cache
# outside the checkout), then there the program and its tests, the portable zip and the
# installer, all under build-windows/. This machine keeps its own release and packages, and
# whichever Debian it runs, the program is the same. Built from a clean commit, the zip and the
# installer are the very files a release of that commit holds (scripts/release.sh takes them):
# the packages the suite tests are the released ones.
#   CALC_WINDOWS_PACKAGES   where the packages are made (build-windows/ by default; a folder
#                           under the checkout or build-windows/), from the program built in
#                           build-windows/build
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/build-windows"
JOBS="${JOBS:-$(nproc)}"
PACKAGES="$(realpath -m -s -- "${CALC_WINDOWS_PACKAGES:-$OUT}")"
TRIPLET=x86_64-w64-mingw32
case "$PACKAGES/" in
  "$ROOT"/* | "$OUT"/*) ;;
  *) echo "windows.sh: CALC_WINDOWS_PACKAGES must lie under $ROOT, where the build's root sees it" >&2
    exit 1 ;;
esac
# Nothing of the caller's session reaches the packages.
export LC_ALL=C.UTF-8 TZ=UTC
unset LANG LANGUAGE

source "$ROOT/scripts/packages.sh"
source "$ROOT/scripts/version.sh"
source "$ROOT/scripts/releaseof.sh"
# The one time in the packages: in the PE headers (the linker and strip write it), in the
# resources, of the files in the zip and in the installer. A clean commit's (a release's);
# otherwise now.
RELEASE_OF="$(clean_commit "$ROOT")"
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(if [ -n "$RELEASE_OF" ]; then commit_time "$ROOT"; else date +%s; fi)"
fi
export SOURCE_DATE_EPOCH
# A build that differs from a release's in what it is given is none.
if [ -n "${CXXFLAGS:-}" ] || [ -n "${CALC_SIGN_PFX:-}" ] || [ "$PACKAGES" != "$OUT" ] ||
  { [ -n "$RELEASE_OF" ] && [ "$SOURCE_DATE_EPOCH" != "$(commit_time "$ROOT")" ]; }; then
  RELEASE_OF=""
fi
# This machine only makes the build's root and runs the build there; it keeps its own packages.
# Debian's archive keyring, which Debian systems have already, lets others check the archive.
install_missing mmdebstrap debian-archive-keyring util-linux dpkg-dev
source "$ROOT/scripts/windows/root.sh"
mkdir -p "$OUT" "$PACKAGES"
mark_release_of "$PACKAGES" ""
windows_root

# Only Core, Gui, Widgets and Test, every third-party library from Qt's own copies, and none of
# the parts of Widgets that the window never uses. The Debian source has no wintab (tablet
# events), and without Direct2D the DirectWrite 3 font engine does not link; the windows
# platform plugin builds without OpenGL only when it does not try to load it at run time either
# (dynamicgl). Optimised for size (-Os): a tenth less compile time than -O2 and smaller
# libraries, and the window drawn the same to the pixel. Each compile takes a batch of 32 of a
# library's files (CMake's unity build; the files that do not compile so are named in
# fetch_qt_source), which spends the time of Qt's headers once per batch.
QT_FLAGS=(
  -DCMAKE_BUILD_TYPE=Release -DFEATURE_optimize_size=ON
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=32
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_pkg_config=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_jpeg=OFF -DFEATURE_zstd=OFF
  -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
  -DFEATURE_tabletevent=OFF
  "${QT_UNUSED_FEATURES[@]}"
)

# The compiler's run-time libraries sit beside Qt's own, where the tests find them too.
windows_qt_post_install() {
  cp "${RUNTIME_DLLS[@]}" "$1/bin/"
}

# The C++ run-time libraries of the compiler that built Qt and the program, in the root.
RUNTIME_DLLS=()
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  RUNTIME_DLLS+=("$BUILD_ROOT$(in_root $TRIPLET-g++-posix -print-file-name="$dll")")
done

build_qt() {
  cross_qt mingw64 --label Windows --cache "$CACHE" --source-version "$QT_SOURCE_VERSION" \
    --fetch fetch_qt_source --run in_root --key "root $BUILD_ROOT_KEY" \
    --toolchain "$ROOT/scripts/windows/mingw64.cmake" \
    --tool "$TRIPLET-g++-posix" --tool "$TRIPLET-gcc-posix" --tool "$TRIPLET-ld" \
    --tool "$TRIPLET-windres" --tool /usr/lib/qt6/libexec/moc \
    --post-install windows_qt_post_install --jobs "$JOBS" \
    -- "${QT_FLAGS[@]}"
  QT_PREFIX="$CROSS_QT_PREFIX"
  QT_VERSION="$CROSS_QT_VERSION"
}

# Qt's own texts in Simplified Chinese (the fields' edit menu): the root's Debian file, of the
# version built. The program reads it from the folder "translations" beside it.
TRANSLATION="$BUILD_ROOT/usr/share/qt6/translations/qtbase_zh_CN.qm"

build_calculator() {
  # BUILD_TESTING=OFF builds the program without its tests, which change none of its bytes.
  # Qt's toolchain file named as its qt-cmake names it (which fails where the path has a
  # space). The cached Qt remembers the toolchain file of the checkout that built it, which may
  # be gone: this checkout's own is named. The folders of the checkout and of the build are left
  # out of the program (quoted for the shell that runs each compile: they may hold spaces); the
  # root passes on no variable of this machine's but further compiler flags (CXXFLAGS). The
  # program links Qt at the place where the root sees it from every machine alike. A build
  # folder configured with another Qt, of an earlier recipe, starts anew: CMake keeps the Qt it
  # found first.
  #
  # The suite's builds compile through a compiler cache (the root's ccache) in the Windows cache,
  # of a bounded size, so that a second run compiles only what changed: the compiles name their
  # folders relative to the tree, and the maps above leave its folder out of what they compile,
  # so that a clone in another folder reuses what an earlier one compiled. A release
  # (CCACHE_DISABLE) compiles every file itself, through the same launcher with the cache turned
  # off: packages made again from a suite's build (signed) find its compile commands unchanged
  # and so compile nothing again.
  local qt configured maps="-ffile-prefix-map='$ROOT'=. -ffile-prefix-map='$OUT/build'=build"
  local compile_cache=(CCACHE_DISABLE=1)
  if [ -z "${CCACHE_DISABLE:-}" ]; then
    compile_cache=(CCACHE_DIR="$WINDOWS_ROOT_CACHE/ccache" CCACHE_BASEDIR="$ROOT"
      CCACHE_MAXSIZE="${CALC_WINDOWS_CCACHE_MAXSIZE:-100M}")
  fi
  qt="$WINDOWS_ROOT_CACHE/$(basename -- "$QT_PREFIX")"
  configured="$(sed -n 's/^Qt6_DIR:[A-Z]*=//p' "$OUT/build/CMakeCache.txt" 2> /dev/null)" || true
  [ -z "$configured" ] || [ "$configured" = "$qt/lib/cmake/Qt6" ] || rm -rf "$OUT/build"
  resources_at_epoch "$OUT/build"
  in_root cmake -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -S "$ROOT" -B "$OUT/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS="${CXXFLAGS:+$CXXFLAGS }$maps" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$ROOT/scripts/windows/mingw64.cmake" \
    -DBUILD_TESTING="${BUILD_TESTING:-ON}" -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$ROOT/scripts/windows/winerun.sh;$QT_PREFIX/bin" > /dev/null
  in_root env "${compile_cache[@]}" cmake --build "$OUT/build" --parallel "$JOBS"
  # The program and its tests run from the build tree too: the translation lies beside them
  # there as in the package.
  mkdir -p "$OUT/build/translations"
  cp "$TRANSLATION" "$OUT/build/translations/"
}

# Signing runs in the root, which sees the certificate and its password only where it sees the
# build: copies of them in a folder of the build's that only this user may enter, gone at the end.
SIGNING=()
if [ -n "${CALC_SIGN_PFX:-}" ]; then
  KEYS="$PACKAGES/signing"
  rm -rf "$KEYS"
  (umask 077 && mkdir "$KEYS")
  trap 'rm -rf "$KEYS"' EXIT
  cp "$CALC_SIGN_PFX" "$KEYS/certificate.pfx"
  cp "$CALC_SIGN_PASSWORD_FILE" "$KEYS/password"
  SIGNING=(CALC_SIGN_PFX="$KEYS/certificate.pfx" CALC_SIGN_PASSWORD_FILE="$KEYS/password"
    CALC_SIGN_TIMESTAMP_URL="${CALC_SIGN_TIMESTAMP_URL:-}")
fi

VERSION="$(project_version)"
PACKAGE="ostek-calculator-$VERSION-win64"
STAGE="$PACKAGES/stage/ostek-calculator-$VERSION"
# What the program loads: Qt's three libraries, the platform plugin and the native style.
QT_FILES=(bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll
  plugins/platforms/qwindows.dll plugins/styles/qwindowsvistastyle.dll)

# The portable program: the .exe with the libraries and plugins it loads, stripped, and the
# notice of the Qt licence with its texts.
stage_program() {
  rm -rf "$PACKAGES/stage"
  mkdir -p "$STAGE/licenses"
  cp "$OUT/build/ostek-calculator.exe" "$STAGE/"
  local file
  for file in "${QT_FILES[@]}"; do
    mkdir -p "$STAGE/$(dirname "${file#*/}")"
    cp "$QT_PREFIX/$file" "$STAGE/${file#*/}"
  done
  cp "${RUNTIME_DLLS[@]}" "$STAGE/"
  mkdir -p "$STAGE/translations"
  cp "$TRANSLATION" "$STAGE/translations/"
  local programs=()
  mapfile -d '' programs < <(find "$STAGE" \( -name '*.dll' -o -name '*.exe' \) -print0 | sort -z)
  in_root $TRIPLET-strip --strip-unneeded "${programs[@]}"
  # With a byte-order mark and CRLF, so that every Notepad shows the Chinese text.
  { printf '\xEF\xBB\xBF'
    sed -e "s/@VERSION@/$VERSION/g" -e "s/@QT_VERSION@/$QT_VERSION/g" \
      -e "s/@QT_SOURCE_VERSION@/$QT_SOURCE_VERSION/g" \
      -e "s/@QT_SERIES@/${QT_VERSION%.*}/g" -e 's/$/\r/' \
      "$ROOT/resources/windows/qt-notice.txt.in"
  } > "$STAGE/licenses/qt-notice.txt"
  sed 's/$/\r/' "$ROOT/LICENSE" > "$STAGE/licenses/LICENSE.txt"
  cp -r "$QT_PREFIX/LICENSES" "$STAGE/licenses/qt"
  check_imports
  check_program
  [ -z "${CALC_SIGN_PFX:-}" ] || in_root env "${SIGNING[@]}" "$ROOT/scripts/windows/sign.sh" "$STAGE/ostek-calculator.exe"
  # The same modes and times on every machine: the zip and the installer keep them.
  chmod -R u=rwX,go=rX "$PACKAGES/stage"
  find "$PACKAGES/stage" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
}

# A program of the desktop (no console), with its icon, version and manifest.
check_program() {
  local exe="$STAGE/ostek-calculator.exe" headers resources
  headers="$(in_root $TRIPLET-objdump -p "$exe")"
  grep -q '^Subsystem\s.*(Windows GUI)' <<< "$headers" ||
    { echo "windows.sh: ostek-calculator.exe is not a program of the desktop" >&2; exit 1; }
  resources="$(in_root wrestool --list "$exe")"
  local kind
  for kind in 'type=14' 'type=16' 'type=24'; do  # icon group, version, manifest
    grep -q -- "--$kind" <<< "$resources" ||
      { echo "windows.sh: ostek-calculator.exe lacks its resource $kind" >&2; exit 1; }
  done
}

# Every library a shipped file imports is shipped or belongs to Windows, and every shipped
# library is imported: the package holds what the program needs and only that.
check_imports() {
  local shipped imported name programs=()
  shipped="$(cd "$STAGE" && find . -maxdepth 1 -name '*.dll' -printf '%f\n' | tr A-Z a-z | sort)"
  mapfile -d '' programs < <(find "$STAGE" \( -name '*.dll' -o -name '*.exe' \) -print0)
  imported="$(in_root $TRIPLET-objdump -p "${programs[@]}" |
    sed -n 's/^\s*DLL Name: //p' | tr A-Z a-z | sort -u)"
  for name in $imported; do
    grep -qx "$name" <<< "$shipped" && continue
    if [ -e "$QT_PREFIX/bin/$name" ] || [ -e "$BUILD_ROOT/usr/$TRIPLET/lib/$name" ]; then
      echo "windows.sh: $name is needed but not in the package" >&2
      exit 1
    fi
  done
  for name in $shipped; do
    grep -qx "$name" <<< "$imported" ||
      { echo "windows.sh: $name is in the package but nothing loads it" >&2; exit 1; }
  done
}

make_zip() {
  rm -f "$PACKAGES/$PACKAGE.zip"
  # Sorted, without the extra fields of owners and further times.
  (cd "$PACKAGES/stage" && find "$(basename "$STAGE")" | LC_ALL=C sort |
    in_root env TZ=UTC zip -q -X -9 -@ "$PACKAGES/$PACKAGE.zip")
}

make_installer() {
  local lists="$PACKAGES/installer"
  rm -rf "$lists"
  mkdir -p "$lists"
  local file
  (cd "$STAGE" && find . -type f | LC_ALL=C sort) | while read -r file; do
    file="${file#./}"
    local folder
    folder="$(dirname "$file")"
    [ "$folder" = . ] && folder="" || folder="\\${folder//\//\\}"
    echo "SetOutPath \"\$INSTDIR$folder\""
    echo "File \"$STAGE/$file\""
  done > "$lists/files.nsh"
  (cd "$STAGE" && find . -type f | LC_ALL=C sort) | while read -r file; do
    file="${file#./}"
    echo "Delete \"\$INSTDIR\\${file//\//\\}\""
  done > "$lists/unfiles.nsh"
  (cd "$STAGE" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | while read -r file; do
    file="${file#./}"
    echo "RMDir \"\$INSTDIR\\${file//\//\\}\""
  done >> "$lists/unfiles.nsh"
  # The size of the files themselves, the same on every file system.
  local size_kb
  size_kb="$(find "$STAGE" -type f -printf '%s\n' | awk '{ s += $1 } END { print int((s + 1023) / 1024) }')"
  local sign=()
  [ -z "${CALC_SIGN_PFX:-}" ] || sign=(-DSIGN="$ROOT/scripts/windows/sign.sh")
  in_root env "${SIGNING[@]}" makensis -V2 -INPUTCHARSET UTF8 -NOCD -X"!addincludedir \"$lists\"" \
    -DVERSION="$VERSION" -DOUTFILE="$PACKAGES/$PACKAGE-setup.exe" \
    -DICON="$OUT/build/resources/windows/calculator.ico" \
    -DSIZE_KB="$size_kb" ${sign[@]+"${sign[@]}"} \
    "$ROOT/resources/windows/installer.nsi"
}

# What built the packages, for a release's build information: the root's tools and the cached Qt.
build_information() {
  local packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev cmake
    ninja-build qt6-base-dev-tools qt6-translations-l10n nsis icoutils zip)
  [ -z "${CALC_SIGN_PFX:-}" ] || packages+=(osslsigncode)
  echo "Windows-System: Debian 12 (bookworm), the Windows build's own root"
  echo "Windows-Compiler: $(in_root $TRIPLET-g++-posix --version | head -n 1)"
  echo "Windows-Binutils: $(in_root $TRIPLET-ld --version | head -n 1)"
  echo "Windows-Qt: $(basename -- "$QT_PREFIX") (built from Debian 12's source qt6-base $QT_SOURCE_VERSION)"
  echo "Windows-Packages:"
  dpkg-query --admindir="$BUILD_ROOT/var/lib/dpkg" -W -f='  ${binary:Package} (= ${Version})\n' \
    "${packages[@]}" | sed 's/:amd64 / /'
}

build_qt
build_calculator
stage_program
make_zip
make_installer
build_information > "$PACKAGES/buildinfo"
# Still the commit it began with, nothing changed meanwhile: the packages are a release's.
[ "$(clean_commit "$ROOT")" = "$RELEASE_OF" ] || RELEASE_OF=""
mark_release_of "$PACKAGES" "$RELEASE_OF"
ls -l "$PACKAGES/$PACKAGE.zip" "$PACKAGES/$PACKAGE-setup.exe"
