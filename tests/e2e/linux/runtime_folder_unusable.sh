#!/usr/bin/env bash
# A runtime folder that cannot hold the instance lock (missing, or read-only) is no sign of
# another copy: the program runs its first-use rest and says on standard error what it did.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
kt_session_start

# The private folder the lock falls back to lies in the case's own cache folder.

# Each case on a fresh home, after the earlier case's copy has ended.
run_case() {
  local name=$1 runtime=$2
  shift 2
  rm -rf "$XDG_CONFIG_HOME" && mkdir -p "$XDG_CONFIG_HOME"
  XDG_RUNTIME_DIR=$runtime kt_spawn "$@" "$KT_PROGRAM" 2>"$KT_TMP/$name.err"
  local program=$KT_LAST_PID
  kt_wait_until 30 kt_rest_shown || kt_fail "$name: no first-use rest ($(cat "$KT_TMP/$name.err"))"
  kt_alive "$program" || kt_fail "$name: the program ended"
  grep -q "korvel-tavio: .*$runtime" "$KT_TMP/$name.err" ||
    kt_fail "$name: no line on standard error names the folder: $(cat "$KT_TMP/$name.err")"
  [[ -e "$XDG_CACHE_HOME/korvel-tavio/korvel-tavio-instance.lock" ]] ||
    kt_fail "$name: the lock did not move to the private folder"
  kill "$program"
  kt_wait_until 10 sh -c "! kill -0 $program 2>/dev/null" || kt_fail "$name: SIGTERM ignored"
  kt_wait_until 10 kt_rest_hidden || kt_fail "$name: the rest screen stayed"
}

run_case missing "$KT_TMP/no-such-runtime"

read_only=$KT_TMP/read-only-runtime
mkdir -m 500 "$read_only"
if ((EUID == 0)); then
  # Root writes into a folder of mode 0500: a read-only file system, mounted in a mount
  # namespace of the program's own, is read-only for root too.
  run_case read-only "$read_only" unshare -m sh -c \
    'mount -t tmpfs -o ro,size=64k tmpfs "$XDG_RUNTIME_DIR" && exec "$0"'
else
  run_case read-only "$read_only"
fi
kt_pass "missing and read-only runtime folders: the reminder ran and said why"
