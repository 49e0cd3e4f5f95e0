#!/usr/bin/env bash
# Builds Qt for another platform once, into a cache outside the checkout: the one recipe of the
# cross builds (Windows, the browser), each of which names only what differs for it. Sourced.
#
#   cross_qt NAME OPTION... [-- CONFIGURE_ARGUMENT...]
#
#   NAME                    the target, in folder names ("mingw64", "wasm")
#   --label TEXT            the target in messages ("Windows"); NAME by default
#   --cache DIR             the cache (required): the built Qt goes to DIR/qt-VERSION-NAME-KEY
#   --source-version V      the Debian source version of qtbase the fetch gives (required)
#   --fetch FUNCTION        FUNCTION WORK puts the source, patched, into WORK/qtbase (required)
#   --toolchain FILE        CMake's toolchain file of the target
#   --recipe-file FILE      a file the recipe reads: a patch, a sed script (repeatable)
#   --recipe-function NAME  a shell function the recipe calls besides the FUNCTIONs below, such
#                           as one the fetch calls (repeatable)
#   --tool COMMAND          a compiler or linker of the target: its `--version` and the version
#                           of the Debian package it comes from (asked through --run) are part
#                           of the key (repeatable)
#   --key TEXT              anything else that decides the result (repeatable)
#   --post-install FUNCTION FUNCTION PREFIX WORK runs after Qt's install, on the host (licences,
#                           run-time libraries)
#   --run FUNCTION          configure, build and install run as FUNCTION COMMAND ARGUMENT...,
#                           for instance inside another root; that root must see the work folder
#                           (DIR/work-KEY), the prefix and the toolchain at the same paths as the
#                           host. By default they run as they are.
#   --jobs N                parallel build jobs ($JOBS, else every core)
#   CONFIGURE_ARGUMENT      Qt's CMake options: features, build type, flags. They come after the
#                           function's own (the prefix, the toolchain, QT_HOST_PATH=/usr and its
#                           CMake folder, as seen through --run), so a target may override those.
#                           CMAKE_C_FLAGS and CMAKE_CXX_FLAGS are the function's (see below): give
#                           the target's flags as CMAKE_<LANG>_FLAGS_RELEASE or _INIT.
#   QT_UNUSED_FEATURES      (an array this file defines) the configure arguments that leave out
#                           what the calculator never uses, for every target to pass.
#
# Sets CROSS_QT_PREFIX and CROSS_QT_VERSION (upstream, "6.4.2"). The key hashes everything that
# decides the result, so that nothing is bumped by hand: the code of cross_qt itself and of the
# FUNCTIONs (as bash prints them: comments are not part of it), the texts of the toolchain and
# recipe files, the configure arguments, the source version, each tool's version, cmake's
# version and the --key texts. Paths are not part of it: two checkouts share one build.
#
# The same bytes from the same source wherever Qt is built: the work folder is mapped to "." in
# everything compiled (Qt names some of its source files in messages), and every time stamp is
# the date of the source's Debian changelog. A build cut short goes on where it stopped; two
# builds into one cache wait for each other; Ctrl+C or SIGTERM stops the build with its compilers
# (scripts/progress.sh). Paths may hold spaces, not quotes. Call it plainly under `set -e` (not
# in a condition, which would turn errexit off inside the fetch and the post-install step).

source "$(dirname "${BASH_SOURCE[0]}")/progress.sh"

# A tool's version as it says it (all of it: a compiler's first line may name no more than its
# series) and as Debian's package of its file gives it.
CROSS_QT_TOOL_VERSION='
  "$1" --version 2>&1
  file="$(readlink -f "$(command -v "$1")")" &&
    dpkg-query -W -f="\${Package} \${Version}\n" "$(dpkg-query -S "$file" | sed -n "1s/:.*//p")"'

# lock_cache VARIABLE FILE WHAT: takes the lock FILE on a new descriptor, whose number goes to
# VARIABLE (close it with exec {VARIABLE}>&-), and says so while another build of WHAT holds it.
lock_cache() {
  local descriptor
  exec {descriptor}>> "$2"
  if ! flock -n "$descriptor"; then
    echo "$3: waiting for another build into $(dirname -- "$2")"
    flock "$descriptor"
  fi
  printf -v "$1" %s "$descriptor"
}

# The parts of Qt that the calculator never uses, left out of every cross build: modules, image
# formats, text formats, widgets, item views and models, undo stacks, pictures, and Core's MIME
# database, XML streams, shared memory, file watching, command lines and time zones
# (configure arguments for cross_qt). Kept although the window has none: the widgets that the
# Windows style plugin names (tab bars, tree and table views, the input dialog and what it
# holds), the tool and menu bars that Widgets' compatibility code names, and style sheets,
# without which Qt leaves a -stylesheet option among the program's arguments.
# shellcheck disable=SC2034 # read by the scripts that source this file
QT_UNUSED_FEATURES=(
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_gif=OFF -DFEATURE_jpeg=OFF -DFEATURE_ico=OFF -DFEATURE_movie=OFF -DFEATURE_pdf=OFF
  -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
  -DFEATURE_sessionmanager=OFF -DFEATURE_systemtrayicon=OFF
  -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF -DFEATURE_mdiarea=OFF
  -DFEATURE_dockwidget=OFF -DFEATURE_toolbox=OFF -DFEATURE_wizard=OFF -DFEATURE_fontdialog=OFF
  -DFEATURE_colordialog=OFF -DFEATURE_filedialog=OFF
  -DFEATURE_errormessage=OFF -DFEATURE_progressdialog=OFF -DFEATURE_lcdnumber=OFF
  -DFEATURE_dial=OFF -DFEATURE_splashscreen=OFF -DFEATURE_commandlinkbutton=OFF
  -DFEATURE_keysequenceedit=OFF -DFEATURE_undoview=OFF -DFEATURE_columnview=OFF
  -DFEATURE_datawidgetmapper=OFF -DFEATURE_graphicsview=OFF -DFEATURE_textbrowser=OFF
  -DFEATURE_syntaxhighlighter=OFF -DFEATURE_fontcombobox=OFF
  -DFEATURE_statusbar=OFF -DFEATURE_splitter=OFF -DFEATURE_sizegrip=OFF -DFEATURE_formlayout=OFF
  -DFEATURE_scroller=OFF -DFEATURE_treewidget=OFF -DFEATURE_tablewidget=OFF
  -DFEATURE_listwidget=OFF -DFEATURE_filesystemmodel=OFF
  -DFEATURE_undocommand=OFF -DFEATURE_undostack=OFF -DFEATURE_undogroup=OFF -DFEATURE_picture=OFF
  -DFEATURE_mimetype=OFF -DFEATURE_xmlstream=OFF -DFEATURE_xmlstreamreader=OFF
  -DFEATURE_xmlstreamwriter=OFF -DFEATURE_sharedmemory=OFF -DFEATURE_systemsemaphore=OFF
  -DFEATURE_filesystemwatcher=OFF -DFEATURE_commandlineparser=OFF -DFEATURE_timezone=OFF
  -DFEATURE_sortfilterproxymodel=OFF -DFEATURE_identityproxymodel=OFF
  -DFEATURE_transposeproxymodel=OFF -DFEATURE_concatenatetablesproxymodel=OFF
)
# Source files that no cross build links, left out of Qt's CMake files after the fetch.
CROSS_QT_UNUSED_SOURCES="$(dirname "${BASH_SOURCE[0]}")/qtunused.sed"

cross_qt() {
  local name="$1" label="" cache="" source_version="" fetch="" toolchain="" post_install=""
  local run="" jobs="${JOBS:-$(nproc)}"
  local recipe_files=() recipe_functions=() tools=() keys=()
  shift
  while [ $# -gt 0 ]; do
    case "$1" in
      --label) label="$2" ;;
      --cache) cache="$2" ;;
      --source-version) source_version="$2" ;;
      --fetch) fetch="$2" ;;
      --toolchain) toolchain="$2" ;;
      --recipe-file) recipe_files+=("$2") ;;
      --recipe-function) recipe_functions+=("$2") ;;
      --tool) tools+=("$2") ;;
      --key) keys+=("$2") ;;
      --post-install) post_install="$2" ;;
      --run) run="$2" ;;
      --jobs) jobs="$2" ;;
      --) shift; break ;;
      *) echo "cross_qt: unknown option $1" >&2; return 2 ;;
    esac
    shift 2
  done
  local configure_arguments=("$@")
  label="${label:-$name}"
  [ -n "$cache" ] && [ -n "$source_version" ] && [ -n "$fetch" ] ||
    { echo "cross_qt: --cache, --source-version and --fetch are required" >&2; return 2; }
  local runner=()
  [ -z "$run" ] || runner=("$run")

  local key tool function file
  key="$(
    for function in cross_qt "$fetch" "$post_install" "$run" ${recipe_functions[@]+"${recipe_functions[@]}"}; do
      [ -z "$function" ] || declare -f "$function"
    done
    [ -z "$toolchain" ] || cat "$toolchain"
    cat "$CROSS_QT_UNUSED_SOURCES"
    for file in ${recipe_files[@]+"${recipe_files[@]}"}; do cat "$file"; done
    printf '%s\n' "$source_version" ${configure_arguments[@]+"${configure_arguments[@]}"} \
      ${keys[@]+"${keys[@]}"}
    for tool in cmake ${tools[@]+"${tools[@]}"}; do
      ${runner[@]+"${runner[@]}"} bash -c "$CROSS_QT_TOOL_VERSION" tool-version "$tool"
    done
  )" || { echo "cross_qt: the key of Qt for $label could not be made" >&2; return 1; }
  key="$(sha256sum <<< "$key" | cut -c1-12)"
  CROSS_QT_VERSION="${source_version%%+*}"
  CROSS_QT_VERSION="${CROSS_QT_VERSION#*:}"
  CROSS_QT_PREFIX="$cache/qt-$CROSS_QT_VERSION-$name-$key"
  local prefix="$CROSS_QT_PREFIX" work="$cache/work-$key"

  mkdir -p "$cache"
  # One build of a recipe at a time; builds of other recipes into the same cache (from other
  # checkouts) go on beside it. The lock goes with the build's processes, so that a build whose
  # script was killed outright still holds it until its compilers have ended.
  local lock
  lock_cache lock "$cache/.lock-$key" "Qt for $label"
  if [ -f "$prefix/.complete" ]; then
    echo "Qt $CROSS_QT_VERSION for $label: $prefix (cached)"
    exec {lock}>&-
    return
  fi
  echo "Building Qt $CROSS_QT_VERSION for $label into $prefix"
  local started=$SECONDS
  rm -rf "$prefix"
  if [ ! -f "$work/qtbase/.patched" ]; then
    rm -rf "$work"
    mkdir -p "$work"
    "$fetch" "$work"
    for file in src/3rdparty/harfbuzz-ng src/plugins/platforms src/platformsupport; do
      file="$work/qtbase/$file/CMakeLists.txt"
      [ ! -f "$file" ] || sed -i -f "$CROSS_QT_UNUSED_SOURCES" "$file"
    done
    touch "$work/qtbase/.patched"
  fi
  local -x SOURCE_DATE_EPOCH
  SOURCE_DATE_EPOCH="$(dpkg-parsechangelog -l "$work/qtbase/debian/changelog" -STimestamp)"
  local map
  # The folder quoted for the shell that runs each compile: it may hold spaces. (CMake takes a
  # value in quotes from end to end as unquoted.)
  map="-ffile-prefix-map='$work'=."
  local configure=(cmake -S "$work/qtbase" -B "$work/build" -G Ninja
    -DCMAKE_INSTALL_PREFIX="$prefix"
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake"
    -DCMAKE_C_FLAGS="$map" -DCMAKE_CXX_FLAGS="$map")
  [ -z "$toolchain" ] || configure+=(-DCMAKE_TOOLCHAIN_FILE="$toolchain")
  configure+=(${configure_arguments[@]+"${configure_arguments[@]}"})
  local status=0
  run_with_progress "Qt for $label, configure" "$work/configure.log" \
    ${runner[@]+"${runner[@]}"} "${configure[@]}" || status=$?
  [ "$status" -ne 0 ] || run_with_progress "Qt for $label" "$work/build.log" \
    ${runner[@]+"${runner[@]}"} cmake --build "$work/build" --parallel "$jobs" || status=$?
  [ "$status" -ne 0 ] || run_with_progress "Qt for $label, install" \
    "$work/install.log" ${runner[@]+"${runner[@]}"} cmake --install "$work/build" || status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$(ls -t "$work"/*.log | head -n 1)"
    echo "Qt for $label failed; its logs are in $work" >&2
    exec {lock}>&-
    return "$status"
  fi
  cp -r "$work/qtbase/LICENSES" "$prefix/LICENSES"
  [ -z "$post_install" ] || "$post_install" "$prefix" "$work"
  touch "$prefix/.complete"
  rm -rf "$work"
  exec {lock}>&-
  echo "Qt for $label built in $((SECONDS - started)) s"
}
