#!/usr/bin/env bash
# Fetches Debian's source of the installed Qt base with the security fixes of its patch series
# applied; sourced by the cross builds of Qt.

QT_SOURCE_PACKAGE=qt6-base
QT_SOURCE_VERSION="$(dpkg-query -W -f='${source:Version}' qt6-base-dev)"

# fetch_qt_source FOLDER: Debian's source of the installed Qt, unpacked into FOLDER/qtbase with
# the security fixes of its patch series and no other patch. apt checks the archive's signature
# and the source's checksums.
fetch_qt_source() {
  local work="$1"
  local apt=()
  if ! apt-get source --print-uris -q "$QT_SOURCE_PACKAGE=$QT_SOURCE_VERSION" >/dev/null 2>&1; then
    private_source_list "$work/apt"
    apt=("${PRIVATE_APT[@]}")
  fi
  (cd "$work" && apt-get "${apt[@]}" source -q --download-only "$QT_SOURCE_PACKAGE=$QT_SOURCE_VERSION")
  (cd "$work" && dpkg-source --skip-patches -x ./*.dsc qtbase)
  local patch
  while read -r patch; do
    case "$patch" in cve-*) patch -d "$work/qtbase" -p1 -s < "$work/qtbase/debian/patches/$patch" ;; esac
  done < "$work/qtbase/debian/patches/series"
}

# apt finds source packages only where the archive is listed for them too. Where the machine
# lists none, the build lists the archives of its binary entries as deb-src in a folder of its
# own, with their indexes beside them: apt reads those for this build alone (PRIVATE_APT holds
# the options), and the machine's sources and indexes stay as they were.
private_source_list() {
  local folder="$1" list
  echo "Source packages from the configured archives, listed in $folder"
  rm -rf "$folder"
  mkdir -p "$folder/sources.list.d" "$folder/lists/partial"
  for list in /etc/apt/sources.list.d/*.sources; do
    [ -e "$list" ] || continue
    sed 's/^Types: deb$/Types: deb-src/' "$list" > "$folder/sources.list.d/$(basename "$list")"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$folder/sources.list.d/machine-src.list"
  fi
  PRIVATE_APT=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$folder/sources.list.d"
    -o "Dir::State::Lists=$folder/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=)
  apt-get "${PRIVATE_APT[@]}" update -q
}
