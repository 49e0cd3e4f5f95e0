#!/usr/bin/env bash
# The Windows build's own Debian 12 root and the Qt source it builds: Debian 12's MinGW-w64, its
# Qt tools and the source of that Qt, the same whatever Debian this machine runs. Sourced, after
# scripts/packages.sh, by the scripts that build or configure for Windows; they set ROOT (the
# checkout) and OUT (the build folder), which the root sees (scripts/wasm/root.sh).
#
#   windows_root          sets CACHE to the Windows cache ($CALC_WINDOWS_CACHE, by default
#                         ~/.cache/ostek-calculator-windows), the root's and its Qt's, and makes
#                         the root there once (BUILD_ROOT, BUILD_ROOT_KEY)
#   in_root COMMAND...    runs COMMAND there, where the cache is WINDOWS_ROOT_CACHE too
#   fetch_qt_source WORK  the Qt source, patched, into WORK/qtbase (for cross_qt)

source "$(dirname "${BASH_SOURCE[0]}")/../crossqt.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../mounts.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../wasm/root.sh"

# Qt 6.4 from Debian 12's qt6-base with Debian's security fixes: the Qt whose Windows style draws
# the window as it was made and tested, and whose MinGW build leaves out what the window never
# uses (Debian 13's Qt 6.8 stops in its Direct3D 12 code, needs more of Widgets and draws the
# window otherwise). This one source, with Debian 12's compilers, whatever Debian this machine
# runs, so that the Windows program is the same from either.
QT_SOURCE_VERSION=6.4.2+dfsg-10

# shellcheck disable=SC2034  # read by scripts/wasm/root.sh
BUILD_ROOT_SUITE=bookworm
# MinGW-w64 with the POSIX thread model, CMake and Ninja, Qt's host tools (moc, rcc, uic) of the
# version built with Qt's Chinese texts, Boost's headers (the exact arithmetic), what unpacks and
# patches its source, what makes, checks and signs the packages (with the authorities a
# time-stamp server is checked against), and the compiler cache of the suite's builds.
# shellcheck disable=SC2034  # read by scripts/wasm/root.sh
BUILD_ROOT_PACKAGES=(
  g++-mingw-w64-x86-64-posix cmake ninja-build qt6-base-dev qt6-base-dev-tools
  qt6-translations-l10n libboost-dev dpkg-dev patch icoutils nsis zip osslsigncode ca-certificates
  ccache
)
# The cache as the root's programs see it, whatever its folder on this machine: the linker orders
# a program's imports by the names of the libraries' files, and Qt's lie among Windows' own.
WINDOWS_ROOT_CACHE=/opt/ostek-calculator-windows
# The source, in /usr/src/qt6-base; the cache, in WINDOWS_ROOT_CACHE.
# shellcheck disable=SC2034  # read by scripts/wasm/root.sh
BUILD_ROOT_HOOKS=(
  "chroot \"\$1\" sh -ec 'mkdir -p /usr/src/qt6-base && cd /usr/src/qt6-base &&
     apt-get source -q --download-only qt6-base=$QT_SOURCE_VERSION'"
  "ln -s \"\$(dirname \"\$1\")\" \"\$1$WINDOWS_ROOT_CACHE\""
)

windows_root() {
  CACHE="${CALC_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ostek-calculator-windows}"
  make_build_root "$CACHE"
  # moc, rcc and uic must be of the version of the Qt they serve.
  local tools
  tools="$(dpkg-query --admindir="$BUILD_ROOT/var/lib/dpkg" -W -f='${source:Version}' qt6-base-dev-tools)"
  if [ "${tools%%+*}" != "${QT_SOURCE_VERSION%%+*}" ]; then
    echo "The Debian 12 root has Qt's tools $tools, not of the source $QT_SOURCE_VERSION" >&2
    exit 1
  fi
}

# The source with the security fixes of Debian's patch series and no other patch, unpacked and
# patched in the root; apt checked the archive's signature and the source's checksums.
fetch_qt_source() {
  # shellcheck disable=SC2016  # expanded in the root
  in_root bash -ec '
    work="$1"
    dpkg-source --skip-patches -x /usr/src/qt6-base/*.dsc "$work/qtbase" > /dev/null
    while read -r patch; do
      case "$patch" in cve-*) patch -d "$work/qtbase" -p1 -s < "$work/qtbase/debian/patches/$patch" ;; esac
    done < "$work/qtbase/debian/patches/series"
  ' fetch "$1"
  # The windows platform plugin is the one large part of Qt built without a precompiled header:
  # each of its files spends most of its time in the same Windows and Qt headers. Those that
  # nearly all of them include first are precompiled once, which takes two thirds off the
  # plugin's compile time; the files that define a macro of Qt's headers before their first
  # include (the URL casts) compile as they are.
  cat >> "$1/qtbase/src/plugins/platforms/windows/CMakeLists.txt" << 'EOF'
if(BUILD_WITH_PCH)
    target_precompile_headers(QWindowsIntegrationPlugin PRIVATE
        qwindowscontext.h qwindowswindow.h qwindowsintegration.h
        <QtCore/qdebug.h> <QtGui/qguiapplication.h>)
    set_source_files_properties(qwindowsdialoghelpers.cpp qwindowsservices.cpp
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endif()
EOF
  # Qt compiles in batches of files (scripts/windows.sh), which this Qt was not written for: the
  # files below clash with a neighbour in their batch (static functions, file-local constants and
  # classes of one name, macros such as Windows' ERROR or a qFatal that one file undefines, or a
  # file that must see Qt's headers first, like the removed functions kept for compatibility) and
  # compile on their own, as do zlib and PCRE2, whose C files share static names. Harfbuzz's
  # style queries, which nothing calls, compile alone too: Gui links only the objects of
  # Harfbuzz's library that it needs, and a batch's object brings in all of its files (this one
  # an import of tan).
  local folder files
  while read -r folder files; do
    echo "set_source_files_properties($files PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)" \
      >> "$1/qtbase/$folder/CMakeLists.txt"
  done << 'EOF'
src/corelib compat/removed_api.cpp global/qglobal.cpp global/qlogging.cpp global/qrandom.cpp io/qbuffer.cpp
src/corelib io/qloggingregistry.cpp io/qurlquery.cpp io/qurlrecode.cpp kernel/qcoreapplication.cpp
src/corelib kernel/qmetaobjectbuilder.cpp kernel/qmetatype.cpp kernel/qvariant.cpp
src/corelib plugin/qcoffpeparser.cpp plugin/qfactoryloader.cpp plugin/qlibrary.cpp
src/corelib plugin/qpluginloader.cpp serialization/qcbordiagnostic.cpp
src/corelib serialization/qcborstreamreader.cpp serialization/qcborstreamwriter.cpp
src/corelib serialization/qjsonarray.cpp serialization/qxmlstreamgrammar.cpp text/qstring.cpp
src/corelib text/qtextboundaryfinder.cpp text/qunicodetools.cpp time/qhijricalendar.cpp
src/corelib time/qjalalicalendar.cpp
src/gui image/qpixmap.cpp image/qpixmapcache.cpp kernel/qplatformintegrationfactory.cpp
src/gui kernel/qtestsupport_gui.cpp kernel/qwindowsysteminterface.cpp
src/gui kernel/qgenericpluginfactory.cpp kernel/qplatformthemefactory.cpp
src/gui text/windows/qwindowsfontengine.cpp util/qpkmhandler.cpp
src/widgets accessible/qaccessiblewidgets.cpp compat/removed_api.cpp dialogs/qmessagebox.cpp
src/testlib qteamcitylogger.cpp
src/plugins/platforms/windows qwindowsmenu.cpp qwindowspointerhandler.cpp qwindowswindow.cpp
src/plugins/styles/windowsvista qwindowsxpstyle.cpp
src/3rdparty/harfbuzz-ng src/hb-style.cc
EOF
  echo "set_target_properties(BundledZLIB PROPERTIES UNITY_BUILD OFF)" \
    >> "$1/qtbase/src/3rdparty/zlib/CMakeLists.txt"
  echo "set_target_properties(BundledPcre2 PROPERTIES UNITY_BUILD OFF)" \
    >> "$1/qtbase/src/3rdparty/pcre2/CMakeLists.txt"
}
