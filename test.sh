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
# The tool that makes the browser build's root, which is made in the background: nothing is
# installed meanwhile.
EXTRA_PACKAGES+=(mmdebstrap git)
# A display of its own and a small window manager, for the window as a desktop frames it.
EXTRA_PACKAGES+=(xvfb openbox x11-utils)
# node, for the test of the browser tests' server.
EXTRA_PACKAGES+=(nodejs)
# The shell scripts' checker, for the check of every script.
EXTRA_PACKAGES+=(shellcheck)
source scripts/setup.sh

# The browser build's root comes from the network: it is made meanwhile, while the parts before
# the browser's build and test; that build waits for it.
if [ "${BROWSER:-1}" != 0 ]; then
  mkdir -p "$ROOT/build-wasm"
  scripts/wasm.sh --root > "$ROOT/build-wasm/root.log" 2>&1 &
  BROWSER_ROOT_JOB=$!
fi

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
step budgets
# The benchmarks that hold a budget, the lists of the fields' menus among them, in a few rounds.
bench/budgets.sh "$BUILD" 3

# The Windows build: Qt cross-built once into a cache, the program, its zip and installer; then
# the suite under Wine and the installer with the installed program's window; every function the
# packages import from Windows is one that Windows 10 1809 exports.
if [ "${WINDOWS:-1}" != 0 ]; then
  step windows-build
  scripts/windows.sh
  step windows-suite
  scripts/windowstests.sh
  tests/windowsimports.sh
fi

# The browser build: Qt for WebAssembly built once into a cache, the program, its tests and the
# static site; then the suite under node and headless Chromium, and the site served locally.
if [ "${BROWSER:-1}" != 0 ]; then
  step browser-build
  wait "$BROWSER_ROOT_JOB" || { cat "$ROOT/build-wasm/root.log"; exit 1; }
  cat "$ROOT/build-wasm/root.log"
  scripts/wasm.sh
  step browser-suite
  scripts/wasmtests.sh
  # The root's mounts stay its own when a build inside it fails or is stopped.
  tests/rootmounts.sh
fi

# Releases: the version comes from its one place (the whole suite at another version); the
# Debian package installs, starts, upgrades to that version and purges in a throwaway root; two
# releases of the commit from two clones are byte for byte the same; a signed one verifies and
# differs only by its signatures.
step version-trial
tests/versionsource.sh
# A release holds the Windows packages and the browser's site: it is tried with both parts.
if [ "${WINDOWS:-1}" != 0 ] && [ "${BROWSER:-1}" != 0 ]; then
  step rebuild-check
  scripts/reprocheck.sh
  step signing
  tests/signing.sh "$ROOT/build-repro/first/calculator"
fi

# The package check waits mostly on the archive and on dpkg: it runs while the sanitizer build
# compiles and its suite runs (whose longest test leaves a core idle), and its output is shown
# once it has ended.
PACKAGE_CHECK_LOG="$BUILD/package-check.log"
scripts/checkdeb.sh "$BUILD/version-trial/package/"*.deb "$BUILD" > "$PACKAGE_CHECK_LOG" 2>&1 &
PACKAGE_CHECK_JOB=$!

# The same suite built by clang under AddressSanitizer and UndefinedBehaviorSanitizer, with the
# long random-input run of the window (the scripts' tests, which run none of the calculator's
# code, left to the first pass), then each fuzz target for a bounded time.
step sanitizer-build
SANITIZE_BUILD="$ROOT/build-asan"
configure "$SANITIZE_BUILD" "-DCMAKE_CXX_COMPILER=clang++-$CLANG_VERSION" -DCALC_SANITIZE=ON
cmake --build "$SANITIZE_BUILD" --parallel
step sanitizer-suite
echo "Under the sanitizers:"
UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$SANITIZE_BUILD" --output-on-failure --parallel "$(nproc)" -LE scripts
step package-check
wait "$PACKAGE_CHECK_JOB" || { cat "$PACKAGE_CHECK_LOG"; exit 1; }
cat "$PACKAGE_CHECK_LOG"
step fuzz
scripts/fuzz.sh "$SANITIZE_BUILD" "${FUZZ_SECONDS:-60}"
