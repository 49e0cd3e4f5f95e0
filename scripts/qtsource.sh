#!/usr/bin/env bash
# Fetches Debian's source of the installed Qt base with the security fixes of its patch series
# applied; sourced by the cross builds of Qt. Needs as_root from packages.sh.

QT_SOURCE_PACKAGE=qt6-base
QT_SOURCE_VERSION="$(dpkg-query -W -f='${source:Version}' qt6-base-dev)"
QT_VERSION="${QT_SOURCE_VERSION%%+*}"

# fetch_qt_source FOLDER: unpacks the source into FOLDER/qtbase. apt checks the archive's
# signature and the source's checksums.
fetch_qt_source() {
  local work="$1"
  if ! apt-get source --print-uris -q "$QT_SOURCE_PACKAGE=$QT_SOURCE_VERSION" >/dev/null 2>&1; then
    add_source_entries
  fi
  (cd "$work" && apt-get source -q --download-only "$QT_SOURCE_PACKAGE=$QT_SOURCE_VERSION")
  (cd "$work" && dpkg-source --skip-patches -x ./*.dsc qtbase)
  local patch
  while read -r patch; do
    case "$patch" in cve-*) patch -d "$work/qtbase" -p1 -s < "$work/qtbase/debian/patches/$patch" ;; esac
  done < "$work/qtbase/debian/patches/series"
}

# apt finds source packages only where the archive is listed for them too: the same entries
# as the binary ones, as deb-src.
add_source_entries() {
  echo "Adding deb-src entries of the configured archives"
  local list
  for list in /etc/apt/sources.list.d/*.sources; do
    case "$list" in *-src.sources | '/etc/apt/sources.list.d/*.sources') continue ;; esac
    sed 's/^Types: deb$/Types: deb-src/' "$list" | as_root tee "${list%.sources}-src.sources" >/dev/null
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | as_root tee /etc/apt/sources.list.d/calculator-src.list >/dev/null
  fi
  as_root apt-get update -q
}
