#!/usr/bin/env bash
# Another local user cannot switch the single-instance lock off. With a runtime folder that
# everyone may write in, and the temporary folder too, another user (made with useradd) puts a
# lock file there first and holds it, and takes the earlier fallback's name in the temporary
# folder; the program passes both over for a private folder in the user's cache, runs, says
# why on standard error, and a second start still ends at once.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
source "$(dirname "$0")/../lib/second_start.sh"
# Another user needs the real root: a user namespace maps one user only.
if [[ "$(awk 'NR == 1 { print $1 "-" $2 "-" $3 }' /proc/self/uid_map)" != 0-0-4294967295 ]]; then
  echo "SKIP: acting as another user needs root"
  exit 77
fi
kt_session_start

# The user is made in a copy of the system's user files, so that the machine's stay as they are.
users=$KT_TMP/users
mkdir -p "$users/etc"
cp /etc/passwd /etc/group /etc/shadow /etc/gshadow /etc/login.defs "$users/etc/"
useradd --prefix "$users" -M -N -g nogroup -s /usr/sbin/nologin kt-other ||
  kt_fail "useradd did not make the user"
other=$(awk -F: '$1 == "kt-other" { print $3 }' "$users/etc/passwd")
[[ -n "$other" && "$other" != 0 ]] || kt_fail "no uid for the other user"
as_other() { setpriv --reuid="$other" --regid=65534 --clear-groups "$@"; }

# The shared folder lies in the case's folder, which the other user may pass through.
chmod o+x "$KT_TMP"
shared=$KT_TMP/shared
mkdir -m 1777 "$shared"
export XDG_RUNTIME_DIR=$shared TMPDIR=$shared
held=$shared/held
kt_spawn as_other flock "$shared/korvel-tavio-instance.lock" sh -c "echo held >'$held'; exec sleep 600"
kt_wait_until 10 test -s "$held" || kt_fail "the other user could not hold a lock file"
as_other mkdir -m 777 "$shared/korvel-tavio-$EUID" || kt_fail "the other user could not make a folder"

kt_spawn "$KT_PROGRAM" 2>"$KT_TMP/program.err"
first=$KT_LAST_PID
kt_wait_until 30 kt_rest_shown || kt_fail "no first-use rest: $(cat "$KT_TMP/program.err")"
kt_alive "$first" || kt_fail "the program ended"
grep -q "korvel-tavio: $shared (XDG_RUNTIME_DIR) is not a folder that only this user can write" \
  "$KT_TMP/program.err" || kt_fail "standard error does not say why: $(cat "$KT_TMP/program.err")"
[[ -f "$XDG_CACHE_HOME/korvel-tavio/korvel-tavio-instance.lock" ]] ||
  kt_fail "the lock is not in the cache folder"

kt_second_copy_ends "$first" 20 "$KT_PROGRAM"
(($(xdotool search --onlyvisible --classname korvel-tavio | wc -l) == 1)) ||
  kt_fail "the second start showed a window of its own"
kt_pass "another user's lock file and folder passed over; the lock held in the cache folder"
