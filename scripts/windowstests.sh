#!/usr/bin/env bash
# Tests the Windows build under Wine: the whole suite, cross-built, under a Chinese and a
# comma-decimal Windows locale; then the installer, silently, for the current user into a folder
# with a Chinese name and for all users into the default one: the installed program's window
# is checked against the Linux build's, then the uninstaller must leave nothing behind. With
# CALC_VERIFY_CA, the installed program and uninstaller must be signed under that authority.
# Needs scripts/windows.sh and the Linux build in build/ before it. The installer is the one in
# build-windows/, or in CALC_WINDOWS_PACKAGES where scripts/windows.sh made it there.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/build-windows"
LINUX_BUILD="${BUILD:-$ROOT/build}"
source "$ROOT/scripts/packages.sh"
source "$ROOT/scripts/version.sh"
install_missing xvfb xauth xdotool x11-utils fonts-arphic-uming locales
# Wine with what it recommends: the X extensions its display driver loads when it finds them,
# and its own fonts, which the checked window is drawn with.
install_missing --with-recommends wine wine64
# The version the Windows build was made with names its installer and its window.
VERSION="$(built_version "$OUT/build")"
TITLE="$(window_title "$VERSION")"
SETUP="${CALC_WINDOWS_PACKAGES:-$OUT}/ostek-calculator-$VERSION-win64-setup.exe"

# Wine takes the Windows locale, and with it the ANSI code page, from the Unix one.
for locale in zh_CN de_DE; do
  locale -a 2>/dev/null | grep -qix "$locale.utf8" || as_root localedef -i $locale -f UTF-8 $locale.UTF-8
done

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
SONG_FONT=/usr/share/fonts/truetype/arphic/uming.ttc

# new_prefix FOLDER [null]: a fresh Wine prefix with the Song face among its fonts; with null,
# no display at all.
new_prefix() {
  rm -rf "$1"
  WINEPREFIX="$1" timeout 300 wineboot --init > /dev/null 2>&1 || fail "wineboot did not end"
  cp "$SONG_FONT" "$1/drive_c/windows/Fonts/"
  if [ "${2:-}" = null ]; then
    WINEPREFIX="$1" wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f > /dev/null 2>&1
  fi
  WINEPREFIX="$1" wait_for_wine "wineboot"
}

run_suite() {
  local started=$SECONDS
  export WINEPREFIX="$OUT/wine"
  new_prefix "$WINEPREFIX" null
  echo "The Windows suite under Wine, Chinese Windows (code page 936):"
  LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 \
    ctest --test-dir "$OUT/build" --output-on-failure --parallel "$(nproc)"
  echo "Again under a German Windows (decimal comma):"
  LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 \
    ctest --test-dir "$OUT/build" --output-on-failure --parallel "$(nproc)"
  WINEPREFIX="$OUT/wine" wineserver -k || true
  unset WINEPREFIX
  echo "Windows suite: $((SECONDS - started)) s"
}

# reg_value KEY NAME: a value of the registry; reg writes in the console's code page, which
# for the Chinese Windows of these checks is GBK's superset GB18030.
reg_value() {
  wine reg query "$1" /v "$2" 2>/dev/null | iconv -f GB18030 -t UTF-8 | tr -d '\r' |
    sed -n "s/^ *$2 *REG_SZ *//p"
}

fail() {
  echo "windowstests.sh: $*" >&2
  exit 1
}

# Waits for every program of the prefix to end; one that hangs on a message box fails the run.
wait_for_wine() {
  timeout 300 wineserver -w || fail "a Windows program did not end: $*"
}

source "$ROOT/scripts/display.sh"
trap stop_display EXIT

# check_install MODE FOLDER: the installer run silently in MODE (CurrentUser or AllUsers) into
# FOLDER (a Windows path, or "" for the default place), what it put down checked, the window of
# the program it installed checked, then the uninstaller run and nothing left behind.
check_install() {
  local mode="$1" folder="$2"
  export WINEPREFIX="$OUT/wine-install"
  new_prefix "$WINEPREFIX"
  if [ -n "$folder" ]; then
    timeout 300 wine "$SETUP" /S "/$mode" "/D=$folder"
  else
    timeout 300 wine "$SETUP" /S "/$mode"
  fi
  wait_for_wine "the installer"

  local root=HKCU
  [ "$mode" = AllUsers ] && root=HKLM
  local key="$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OstekCalculator"
  local location
  location="$(reg_value "$key" InstallLocation)"
  [ -n "$location" ] || fail "$mode: no entry under installed programs"
  [ -z "$folder" ] || [ "$location" = "$folder" ] || fail "$mode: installed in $location, not $folder"
  local unix_folder
  unix_folder="$(winepath -u "$location" 2>/dev/null)"
  [ -f "$unix_folder/ostek-calculator.exe" ] || fail "$mode: no program in $unix_folder"
  [ -f "$unix_folder/licenses/qt-notice.txt" ] || fail "$mode: no Qt licence notice"
  local menu="Start Menu/Programs/计算器.lnk" shortcut
  if [ "$mode" = AllUsers ]; then
    shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/$menu"
  else
    shortcut="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/$menu"
  fi
  [ -f "$shortcut" ] || fail "$mode: no Start-menu entry at $shortcut"
  [ -z "${CALC_VERIFY_CA:-}" ] || check_signatures "$unix_folder" "$mode"

  check_window "$unix_folder" "$location\\ostek-calculator.exe" "$mode"

  # The command line Windows runs: the program in quotes, then its options; split here as
  # Windows splits it, without handing the registry's text to the shell.
  local uninstall program options
  uninstall="$(reg_value "$key" QuietUninstallString)"
  [[ "$uninstall" =~ ^\"([^\"]+)\"\ (.*)$ ]] ||
    fail "$mode: the uninstall command is not a quoted program with options: $uninstall"
  program="${BASH_REMATCH[1]}"
  read -r -a options <<< "${BASH_REMATCH[2]}"
  timeout 300 wine "$program" "${options[@]}"
  wait_for_wine "the uninstaller"
  [ ! -e "$unix_folder" ] || fail "$mode: $unix_folder is still there after uninstalling"
  [ -n "$folder" ] || [ ! -e "$(dirname "$unix_folder")" ] || fail "$mode: the Ostek folder is left"
  [ ! -e "$shortcut" ] || fail "$mode: the Start-menu entry is still there"
  ! wine reg query "$key" > /dev/null 2>&1 || fail "$mode: still under installed programs"
  wineserver -k || true
  echo "$mode: installed in $location, started, checked, uninstalled without a trace"
}

# check_signatures FOLDER MODE: the installed program and uninstaller are signed by a
# certificate of the authority CALC_VERIFY_CA.
check_signatures() {
  local program
  for program in ostek-calculator.exe uninstall.exe; do
    osslsigncode verify -CAfile "$CALC_VERIFY_CA" -in "$1/$program" > "$OUT/verify.log" 2>&1 ||
      { cat "$OUT/verify.log"; fail "$2: the installed $program is not signed by $CALC_VERIFY_CA"; }
  done
}

# The prefix's registry, less what Wine itself writes anew at each start: the times its keys
# were written and its display driver's date. The names of keys and values in lower case, as
# Windows compares them: Wine may write a name again in another case (DeviceInstance) by itself.
# The values as they are.
registry() {
  sed -E -e 's/^(\[.*\]) [0-9]+$/\1/' -e '/^#time=/d' -e '/^"DriverDateData"=/d' \
    -e 's/^\[.*\]$/\L&/' -e 's/^("([^"\\]|\\.)*")=/\L\1=/' \
    "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg"
}

# check_window FOLDER PROGRAM MODE: the installed program's window, under Wine's own display
# driver in Xvfb, is titled, sized and laid out as the Linux build's; the program writes nothing
# next to itself or to the registry.
check_window() {
  local unix_folder="$1" program="$2" mode="$3"
  local before after
  before="$(cd "$unix_folder" && find . | sort)"
  wait_for_wine "the installer"
  local registry_before registry_after
  registry_before="$(registry)"
  env -u QT_QPA_PLATFORM wine "$program" > "$OUT/window-$mode.log" 2>&1 &
  local window
  window="$(find_window "$TITLE")" || { cat "$OUT/window-$mode.log"; fail "$mode: no window titled $TITLE"; }
  sleep 1  # its first frame
  QT_QPA_PLATFORM=xcb "$LINUX_BUILD/scripts/windowcheck" "$window" "$OUT/window-$mode.png" ||
    fail "$mode: the window differs from the Linux build's (picture: $OUT/window-$mode.png)"
  wineserver -k
  after="$(cd "$unix_folder" && find . | sort)"
  registry_after="$(registry)"
  [ "$registry_before" = "$registry_after" ] || fail "$mode: the program wrote to the registry:
$(diff <(echo "$registry_before") <(echo "$registry_after"))"
  [ "$before" = "$after" ] || fail "$mode: the program wrote next to itself: $(diff <(echo "$before") <(echo "$after"))"
}

cmake --build "$LINUX_BUILD" --target windowcheck
[ "${SKIP_SUITE:-}" = 1 ] || run_suite
start_display || fail "no display"
LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 check_install CurrentUser 'C:\用户程序\计算器'
LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 check_install AllUsers ""
