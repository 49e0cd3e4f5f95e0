#!/usr/bin/env bash
# Installs what is missing, builds the calculator and runs the whole test suite, headless.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/steps.sh
step setup
# Validators of the installed desktop files, and the Debian tools that build its package.
EXTRA_PACKAGES+=(desktop-file-utils appstream dpkg-dev)
# clang with its sanitizer and libFuzzer runtimes, for the sanitizer run at the end, and the
# symbolizer that names the functions of a finding's stack: of the version this system ships
# (14 on Debian 12, 19 on Debian 13).
source scripts/packages.sh
default_version clang CLANG_VERSION
EXTRA_PACKAGES+=("clang-$CLANG_VERSION" "libclang-rt-$CLANG_VERSION-dev" "llvm-$CLANG_VERSION")
# The tool that makes the build roots, and git for the releases' clones.
EXTRA_PACKAGES+=(mmdebstrap git)
# A display of its own and a small window manager, for the window as a desktop frames it.
EXTRA_PACKAGES+=(xvfb openbox x11-utils)
# node, for the test of the browser tests' server.
EXTRA_PACKAGES+=(nodejs)
# The shell scripts' checker, for the check of every script.
EXTRA_PACKAGES+=(shellcheck)
# The Windows and the browser build, each with its suite, run as lanes beside the other steps:
# one lane's compiles fill the time another spends waiting on Wine, Chromium or the archive.
# They start once the packages are installed, while the Linux build compiles.
# shellcheck disable=SC2034  # read by scripts/steps.sh
LANE_FOLDER="${BUILD:-$PWD/build}/lanes"
setup_installed() {
  [ "${WINDOWS:-1}" = 0 ] || lane windows windows_lane
  [ "${BROWSER:-1}" = 0 ] || lane browser browser_lane
}

# The Windows build: Qt cross-built once into a cache, the program, its zip and installer; then
# the suite under Wine and the installer with the installed program's window; every function the
# packages import from Windows is one that Windows 10 1809 exports.
windows_lane() {
  step windows-build
  scripts/windows.sh
  step windows-suite
  scripts/windowstests.sh
  tests/windowsimports.sh
}

# The browser build: its root, then Qt for WebAssembly built once into a cache, the program, its
# tests and the static site; then the suite under node and headless Chromium, and the site
# served locally. Until its build is made it holds a lock, which the second release waits on.
BROWSER_BUILT_LOCK="$LANE_FOLDER/browser-built.lock"
browser_lane() {
  local building
  exec {building}> "$BROWSER_BUILT_LOCK"
  flock "$building"
  step browser-root
  scripts/wasm.sh --root
  step browser-build
  scripts/wasm.sh
  exec {building}>&-
  step browser-suite
  scripts/wasmtests.sh
}

# The second release of the rebuild check takes nothing of the suite's builds but the roots and
# Qt's builds in the caches, made by the suite's own environment first: it starts once the
# Windows lane is done and the browser's build is made, beside the suites that wait on Chromium.
release_lane() {
  step second-release
  flock "$BROWSER_BUILT_LOCK" true
  scripts/reprocheck.sh --second
}

source scripts/setup.sh

# Every C++ file laid out as .clang-format says; the files that are not are named.
step format
scripts/formatcheck.sh
# Every shell script parses and passes shellcheck; the scripts that do not are named.
scripts/shellcheck.sh

# A locale whose decimal separator is a comma: the results must not change under it.
step linux-suite
COMMA_LOCALE=de_DE.UTF-8
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  as_root localedef -i de_DE -f UTF-8 "$COMMA_LOCALE"
fi

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD" --output-on-failure --parallel "$(nproc)"
step linux-suite-comma
# Again the calculator's tests under it; the scripts' tests, which have none of its numbers, ran.
echo "Again under $COMMA_LOCALE:"
LC_ALL=$COMMA_LOCALE ctest --test-dir "$BUILD" --output-on-failure --parallel "$(nproc)" -LE scripts

# The same suite built by clang under AddressSanitizer and UndefinedBehaviorSanitizer, with the
# long random-input run of the window (the scripts' tests, which run none of the calculator's
# code, left to the first pass).
step sanitizer-build
SANITIZE_BUILD="$ROOT/build-asan"
configure "$SANITIZE_BUILD" "-DCMAKE_CXX_COMPILER=clang++-$CLANG_VERSION" -DCALC_SANITIZE=ON
cmake --build "$SANITIZE_BUILD" --parallel
step sanitizer-suite
echo "Under the sanitizers:"
UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$SANITIZE_BUILD" --output-on-failure --parallel "$(nproc)" -LE scripts

step windows-lane
[ "${WINDOWS:-1}" = 0 ] || join_lane windows
RELEASES=0
if [ "${WINDOWS:-1}" != 0 ] && [ "${BROWSER:-1}" != 0 ]; then
  RELEASES=1
  lane release release_lane
fi
# The version comes from its one place: the whole suite at another version, the Windows
# program's resources (once the Windows build is at hand), and its Debian package, which the
# package check installs, starts, upgrades to that version and purges in a throwaway root.
step version-trial
tests/versionsource.sh
step browser-lane
[ "${BROWSER:-1}" = 0 ] || join_lane browser
step release-lane
[ "$RELEASES" = 0 ] || join_lane release
# The root's mounts stay its own when a build inside it fails or is stopped: checked against the
# machine's mount table while no other root is in use.
if [ "${BROWSER:-1}" != 0 ]; then
  step browser-mounts
  tests/rootmounts.sh
fi

# The package check waits mostly on the archive and on dpkg: it runs beside the releases, and its
# output is shown once it has ended.
PACKAGE_CHECK_LOG="$BUILD/package-check.log"
scripts/checkdeb.sh "$BUILD/version-trial/package/"*.deb "$BUILD" > "$PACKAGE_CHECK_LOG" 2>&1 &
PACKAGE_CHECK_JOB=$!

# Releases: a release holds the Windows packages and the browser's site, so it is tried with both
# parts: two releases of the commit from two clones are byte for byte the same; a signed one
# verifies and differs only by its signatures.
if [ "$RELEASES" != 0 ]; then
  step rebuild-check
  scripts/reprocheck.sh --with-second
  step signing
  tests/signing.sh "$ROOT/build-repro/first/calculator"
fi
step package-check
wait "$PACKAGE_CHECK_JOB" || { cat "$PACKAGE_CHECK_LOG"; exit 1; }
cat "$PACKAGE_CHECK_LOG"

# With nothing else running: the benchmarks that hold a budget, the lists of the fields' menus
# among them, in a few rounds; then each fuzz target of the sanitizer build for a bounded share of
# a core. (Beside the other steps, even at the lowest priority, the fuzz targets made their
# compiles and browser checks slower by more than the fuzz run takes alone: two cores of a
# virtual machine may be halves of one core of its host.)
step budgets
bench/budgets.sh "$BUILD" 3
step fuzz
scripts/fuzz.sh "$SANITIZE_BUILD" "${FUZZ_SECONDS:-60}"
