#!/usr/bin/env bash
# A locked session is time away, through the session-change message on the program's presence
# window. Wine registers the notification but never sends it, so a test tool posts
# WTS_SESSION_LOCK and WTS_SESSION_UNLOCK as Windows would. With a 300 s work period and a 10 s
# rest stored: a lock shorter than the rest leaves the work period where it stood (the locked
# time is not work); a lock longer than the rest gives a full fresh work period.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/wine_rest_screen.sh"
kt_session_start 1024x768
kt_wine_start
kt_wine_set_dword BusyExpired 300
kt_wine_set_dword RestExpired 10

kt_spawn "$KT_WINE" "$KT_PROGRAM" 2>"$KT_TMP/program.err"
program=$KT_LAST_PID
status() { "$KT_WINE" "$KT_PROGRAM" --status 2>/dev/null | tr -d '\r'; }
seconds_left() { awk -F'[ :]' '$1 == "work" { print $2 * 60 + $3 }' <<<"$1"; }
is() { [[ $(status) == "$1"* ]]; }
session() {
  "$KT_WINE" "$KT_BUILD_DIR/tests/e2e/tools/kt_session_change.exe" "$1" ||
    kt_fail "could not post the $1 to the program"
}
kt_wait_until 60 is work || kt_fail "the program did not answer --status: $(status)"
sleep 10

# Short: the work period stands still while locked.
before=$(seconds_left "$(status)")
session lock
kt_wait_until 10 is away || kt_fail "not away after the lock: $(status)"
sleep 5
session unlock
kt_wait_until 10 is work || kt_fail "not back after the unlock: $(status)"
after=$(seconds_left "$(status)")
kt_below "$((before - after))" 4 ||
  kt_fail "the locked time counted as work: $before s left before, $after s after"
kt_at_least "$((before - after))" 0 || kt_fail "the work period went back: $before s, then $after s"

# Long: the lock was a rest.
session lock
kt_wait_until 10 is away || kt_fail "not away after the second lock: $(status)"
sleep 12
session unlock
kt_wait_until 10 is work || kt_fail "not back after the second unlock: $(status)"
fresh=$(seconds_left "$(status)")
kt_at_least "$fresh" 295 || kt_fail "no fresh work period after a lock longer than the rest: $fresh s left"
kt_wine_rest_hidden || kt_fail "a rest screen showed"
kt_alive "$program" || kt_fail "the program ended"
grep -q KorvelTavio "$KT_TMP/program.err" && kt_fail "the program said: $(cat "$KT_TMP/program.err")"
kt_pass "a 5 s lock kept the work period ($before s left, then $after s); a 12 s lock gave a fresh one ($fresh s)"
