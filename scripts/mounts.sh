#!/usr/bin/env bash
# Mounts that stay a script's own, whatever the machine's mounts propagate; sourced after
# scripts/packages.sh (as_root).
#
#   with_own_mounts FOLDER COMMAND...   runs COMMAND as root in a mount namespace of its own, in
#                                       which FOLDER is a mount that shares nothing: whatever
#                                       COMMAND mounts below FOLDER reaches no other namespace,
#                                       and all of it is taken down when COMMAND ends, however it
#                                       ends (short of SIGKILL)
#
# "/" is made private where it can be. Where it cannot (this machine is itself a chroot, whose
# "/" is no mount of its own), the namespace's mounts keep the propagation of the machine's: one
# made on a shared mount would appear on the machine's side too, and one unmounted under a
# mount bound from a shared one (as /dev, bound with its own mounts below it) would take the
# machine's own with it. So FOLDER is bound onto itself and made private first, which only that
# one bind reaches the machine; before the end every mount below it is made a slave, which
# sends nothing back, and then the bind is detached with all below it at once. Only the bind:
# where FOLDER is itself a mount, a recursive unmount of the path may go on to that mount too
# (util-linux 2.41 does), which is shared with the machine's.
OWN_MOUNTS_SCRIPT='
  set -e
  folder="$1"
  shift
  bound=0
  take_down() {
    [ "$bound" = 1 ] || return 0
    mount --make-rslave "$folder" || true
    umount --lazy "$folder" || true
  }
  trap take_down EXIT
  trap "exit 129" HUP
  trap "exit 130" INT
  trap "exit 143" TERM
  mount --make-rprivate / 2> /dev/null || true
  mount --bind "$folder" "$folder"
  bound=1
  mount --make-private "$folder"
  "$@"
'

with_own_mounts() {
  as_root unshare --mount --propagation unchanged bash -c "$OWN_MOUNTS_SCRIPT" own-mounts "$@"
}
