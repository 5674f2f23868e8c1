#!/usr/bin/env bash
# A locked session counts as rest: with 12 s of work and 10 s of rest stored, the session is
# locked 2 s into the work period for 11 s (logind's Lock signal and LockedHint, from a stand-in
# on a private system bus). No rest comes while locked, though the work period would have run
# out; after the unlock a full fresh work period runs before the rest.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
kt_session_start 1024x768
kt_store_settings 12 10

kt_spawn dbus-daemon --session --nofork --address="unix:path=$KT_TMP/system-bus" 2>/dev/null
kt_wait_until 10 test -S "$KT_TMP/system-bus" || kt_fail "no system bus"
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$KT_TMP/system-bus
kt_spawn "$KT_LOGIND_LOCK_STAND_IN" "$KT_TMP/logind.ready"
logind=$KT_LAST_PID
kt_wait_until 10 test -s "$KT_TMP/logind.ready" || kt_fail "the logind stand-in did not start"

kt_spawn "$KT_PROGRAM"
program=$KT_LAST_PID
sleep 2
kill -USR1 "$logind"
locked=$(kt_now)
# Past the moment the 12 s work period would have run out.
sleep 11
kt_rest_hidden || kt_fail "a rest came while the session was locked"
kill -USR2 "$logind"
unlocked=$(kt_now)
kt_wait_until 30 kt_rest_shown || kt_fail "no rest after the unlock"
shown=$(kt_now)
kt_at_least "$(kt_elapsed "$unlocked" "$shown")" 11.5 ||
  kt_fail "the rest came $(kt_elapsed "$unlocked" "$shown") s after the unlock, before a full work period"
kt_alive "$program" || kt_fail "the program ended"
kt_pass "locked for $(kt_elapsed "$locked" "$unlocked") s, the rest came $(kt_elapsed "$unlocked" "$shown") s after the unlock"
