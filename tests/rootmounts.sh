#!/usr/bin/env bash
# The browser build's root leaves the machine's mounts as they were, however a build inside it
# ends: a command that fails there, one killed there by SIGTERM, the whole build stopped by
# SIGTERM, and a command that leaves /dev bound where it mounts. Tried on this machine, and on one like a chroot whose "/" is no mount of its own and
# whose mounts are shared, /dev and the mounts below it among them (made in a mount namespace of
# the test's own, which nothing of this machine shares). Each time the machine's mount table is
# the same after the build as before it. Usage: tests/rootmounts.sh   (after scripts/wasm.sh)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/packages.sh"
source "$ROOT/scripts/wasm/browserroot.sh"

fail() {
  echo "rootmounts.sh: $*" >&2
  # A command still waiting inside the root ends with the test.
  [ ! -s "${OUT:-}/pid" ] || kill "$(cat "$OUT/pid")" 2> /dev/null || true
  exit 1
}

# same BEFORE LABEL: the mount table is BEFORE again. On this machine, where other programs may
# mount meanwhile, it is enough that every mount of before is still there and none is left at or
# below the root; on the test's own machine the table must be exactly the one before.
same() {
  local before="$1" label="$2" changes tries=0 status
  echo "$before" > "$OUT/before"
  while :; do
    cat /proc/self/mountinfo > "$OUT/after"
    status=0
    diff "$OUT/before" "$OUT/after" > "$OUT/changes" || status=$?
    [ "$status" -le 1 ] || fail "$label: the mount tables could not be compared"
    if [ "$EXACT" = 1 ]; then
      changes="$(grep '^[<>]' "$OUT/changes")" || changes=""
    else
      changes="$(awk -v root="$BUILD_ROOT" '/^</ || (/^>/ && index($6 "/", root "/") == 1)' "$OUT/changes")"
    fi
    [ -n "$changes" ] || break
    # A build stopped by a signal to its whole process group takes its mounts down after its
    # first process is gone.
    tries=$((tries + 1))
    [ "$tries" -lt 50 ] || fail "$label: the mount table changed on $MACHINE:
$changes"
    sleep 0.1
  done
  echo "  $label: the mount table as before"
}

# started: waits until the command inside the root has written its process id.
started() {
  local tries=0
  until [ -s "$OUT/pid" ]; do
    tries=$((tries + 1))
    [ "$tries" -lt 600 ] || fail "the command inside the root did not start"
    sleep 0.1
  done
}

# The builds stopped inside the root, on the machine the test runs on (BUILD_ROOT, OUT, EXACT
# and MACHINE set).
stop_inside() {
  local before status
  # The command inside sees the root's /proc and /dev, then fails.
  before="$(cat /proc/self/mountinfo)"
  status=0
  in_root sh -c '[ -r /proc/self/stat ] && [ -c /dev/null ] && exit 3' || status=$?
  [ "$status" = 3 ] || fail "a command failing inside the root ended $status, not 3"
  same "$before" "a command that failed inside the root"

  before="$(cat /proc/self/mountinfo)"
  rm -f "$OUT/pid"
  # (the shells between say "Terminated")
  in_root sh -c 'echo $$ > "$1/pid"; exec sleep 600' inside "$OUT" 2> /dev/null &
  local build=$!
  started
  kill -TERM "$(cat "$OUT/pid")"
  status=0
  { wait "$build"; } 2> /dev/null || status=$?
  [ "$status" = 143 ] || fail "a command killed inside the root ended $status, not 143"
  same "$before" "a command killed by SIGTERM inside the root"

  # The build in a process group of its own, as a terminal or a runner starts it, all of which
  # gets the signal.
  before="$(cat /proc/self/mountinfo)"
  rm -f "$OUT/pid"
  set -m
  in_root sh -c 'echo $$ > "$1/pid"; exec sleep 600' inside "$OUT" 2> /dev/null &
  build=$!
  started
  kill -TERM -- "-$build"
  { wait "$build"; } 2> /dev/null || true
  set +m
  same "$before" "the whole build stopped by SIGTERM while inside the root"

  # What a command leaves mounted below its folder goes with it, and the machine's mounts stay:
  # /dev bound with the mounts below it and left so.
  before="$(cat /proc/self/mountinfo)"
  with_own_mounts "$OUT" bash -c 'mkdir -p "$1/dev" && mount --rbind /dev "$1/dev"' leave "$OUT"
  same "$before" "a command that left /dev bound in its folder"
}

if [ "${1:-}" = --inside ]; then
  BUILD_ROOT="$2" OUT="$3" CACHE="$4" EXACT=1 MACHINE="the chroot"
  [ -z "$(awk '$5 == "/"' /proc/self/mountinfo)" ] || fail "the chroot's \"/\" is a mount of its own"
  grep -q ' /dev .* shared:' /proc/self/mountinfo || fail "the chroot's /dev is not shared"
  stop_inside
  exit
fi

install_missing util-linux mount mmdebstrap
CACHE="${CALC_WASM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ostek-calculator-wasm}"
make_build_root "$CACHE"
work="$(mktemp -d "${TMPDIR:-/tmp}/rootmounts.XXXXXX")"
trap 'rm -rf --one-file-system "$work"' EXIT
OUT="$work/out"
mkdir "$OUT"

echo "On this machine:"
EXACT=0 MACHINE="this machine" stop_inside
before="$(cat /proc/self/mountinfo)"

# A machine like a chroot: its "/" a folder of a shared mount, /dev a shared mount with device
# files, pts and shm below it, the system's folders, the checkout, the cache and the test's folder
# bound in at their own paths, all below the test's folder in a namespace of its own.
echo "On a machine whose \"/\" is no mount of its own and whose mounts are shared:"
with_own_mounts "$work" bash -c '
  set -e
  work="$1" test="$2" root="$3" cache="$4" build_root="$5" out="$6"
  mkdir "$work/disk"
  mount -t tmpfs disk "$work/disk"
  mount --make-shared "$work/disk"
  machine="$work/disk/machine"
  mkdir -p "$machine"/{usr,etc,proc,dev,tmp,run}
  for top in bin sbin lib lib32 lib64 libx32; do
    if [ -L "/$top" ]; then cp -P "/$top" "$machine/$top"
    elif [ -d "/$top" ]; then mkdir "$machine/$top"; mount --rbind -o ro "/$top" "$machine/$top"; fi
  done
  mount --rbind -o ro /usr "$machine/usr"
  mount --rbind -o ro /etc "$machine/etc"
  mount -t proc proc "$machine/proc"
  mount -t tmpfs dev "$machine/dev"
  for device in null zero full random urandom tty; do
    touch "$machine/dev/$device"
    mount --bind "/dev/$device" "$machine/dev/$device"
  done
  mkdir "$machine/dev/pts" "$machine/dev/shm"
  mount -t devpts -o newinstance,ptmxmode=0666 devpts "$machine/dev/pts"
  ln -s pts/ptmx "$machine/dev/ptmx"
  ln -s /proc/self/fd "$machine/dev/fd"
  mount -t tmpfs shm "$machine/dev/shm"
  mount -t tmpfs tmp "$machine/tmp"
  mount -t tmpfs run "$machine/run"
  for folder in "$root" "$cache" "$out"; do
    mkdir -p "$machine$folder"
    mount --bind "$folder" "$machine$folder"
  done
  chroot "$machine" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin LANG=C.UTF-8 \
    bash "$test" --inside "$build_root" "$out" "$cache"
' rootmounts "$work" "$ROOT/tests/rootmounts.sh" "$ROOT" "$CACHE" "$BUILD_ROOT" "$OUT"
EXACT=0 MACHINE="this machine" same "$before" "the chroot and its namespace gone"
