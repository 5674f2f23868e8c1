#!/usr/bin/env bash
# The padlock mode: the mode button goes round from the short postponement to the padlock,
# a correct code then ends nothing, the rest runs its full length, and at its end the program
# asks both logind (LockSession, system bus) and the screen saver (Lock, session bus) to lock
# the session. Both buses are private daemons with a recorder standing in for the services.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
source "$(dirname "$0")/../lib/wake_code.sh"
kt_session_start 1024x768
kt_store_settings 2 12
kt_store_wake_code 000

for bus in system session; do
  kt_spawn dbus-daemon --session --nofork --address="unix:path=$KT_TMP/$bus-bus" 2>/dev/null
done
kt_wait_until 10 test -S "$KT_TMP/system-bus" -a -S "$KT_TMP/session-bus" || kt_fail "no buses"
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$KT_TMP/system-bus
export DBUS_SESSION_BUS_ADDRESS=unix:path=$KT_TMP/session-bus
locks=$KT_TMP/locks.txt
kt_spawn "$KT_LOCK_RECORDER" "$locks"
kt_wait_until 10 test -s "$locks.ready" || kt_fail "the lock recorder did not start"

started=$(kt_now)
kt_spawn "$KT_PROGRAM"
program=$KT_LAST_PID
kt_wait_until 30 kt_rest_shown || kt_fail "no rest screen within 30 s"
shown=$(kt_now)
sleep 0.3
kt_shot "$KT_TMP/start.png"
kt_spot_shows "$KT_TMP/start.png" "$KT_MODE_X" imMode2 || kt_fail "the first rest is not in mode 2"
# Short postponement, long one, skip, padlock.
for picture in imMode1 imMode3 imMode0; do
  kt_click_mode
  kt_shot "$KT_TMP/mode.png"
  kt_spot_shows "$KT_TMP/mode.png" "$KT_MODE_X" "$picture" || kt_fail "the mode button does not show $picture"
done

kt_enter_code 000
kt_click_tick
sleep 1.5
kt_rest_shown || kt_fail "a correct code ended the rest in the padlock mode"
[[ -s "$locks" ]] && kt_fail "the session was locked during the rest"
kt_shot "$KT_TMP/after-alert.png"
kt_spot_shows "$KT_TMP/after-alert.png" "$KT_TICK_X" imN || kt_fail "the tick did not come back"

kt_wait_until 30 kt_rest_hidden || kt_fail "the rest screen stayed up"
hidden=$(kt_now)
# The cycle's ticks start after the program does, so the first rest ends no sooner than its
# work and rest lengths after the start. Measured from the map instead, a full rest looks
# shorter on a busy machine by however long the window manager takes to map the window.
kt_at_least "$(kt_elapsed "$started" "$hidden")" 14.0 || kt_fail "the rest ended early"
has_locks() { grep -qx LockSession "$locks" && grep -qx Lock "$locks"; }
kt_wait_until 10 has_locks || kt_fail "no lock requests: $(tr '\n' ' ' <"$locks" 2>/dev/null)"
(($(wc -l <"$locks") == 2)) || kt_fail "locked more than once: $(tr '\n' ' ' <"$locks")"

# The next rest is back in mode 2.
kt_wait_until 30 kt_rest_shown || kt_fail "no second rest"
sleep 0.3
kt_shot "$KT_TMP/next.png"
kt_spot_shows "$KT_TMP/next.png" "$KT_MODE_X" imMode2 || kt_fail "the next rest is not in mode 2"
kt_alive "$program" || kt_fail "the program ended"
kt_pass "padlock held the $(kt_elapsed "$shown" "$hidden") s rest, then: $(tr '\n' ' ' <"$locks")"
