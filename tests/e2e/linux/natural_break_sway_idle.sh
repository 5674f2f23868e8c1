#!/usr/bin/env bash
# Time without input counts as rest on sway (headless, as a user of its own), through the
# compositor's idle notice (sway 1.7 offers KDE's org_kde_kwin_idle): with 2 s of work and
# 10 s of rest stored and no input, the program is away once a minute has passed since it
# started watching, and no rest comes however many work periods would have run out. A pointer
# move through sway's own input path (a virtual pointer, an input device of sway's seat) brings
# the person back after more than a rest's length away: a full fresh work period runs before
# the next rest. The state is read with --status over a session bus of the session's own.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
source "$(dirname "$0")/../lib/sway_session.sh"
kt_sway_start 1024x768
program_copy=$(kt_user_copy "$KT_PROGRAM") || kt_fail "cannot copy the program"
pointer_copy=$(kt_user_copy "$KT_VIRTUAL_POINTER") || kt_fail "cannot copy the pointer tool"

bus=$XDG_RUNTIME_DIR/bus
kt_spawn kt_as_user dbus-daemon --session --nofork --nopidfile --address="unix:path=$bus" \
  2>"$KT_TMP/bus.log"
kt_wait_until 10 test -S "$bus" || kt_fail "the session bus did not start: $(cat "$KT_TMP/bus.log")"
in_session() { kt_as_user env DBUS_SESSION_BUS_ADDRESS="unix:path=$bus" "$@"; }
# The running copy's state: "work MM:SS", "rest MM:SS" or "away".
state() { in_session timeout 10 "$program_copy" --status 2>>"$KT_TMP/status.err"; }
state_is() { [[ "$(state)" == "$1"* ]]; }

# A pointer device that stays for the whole case and never moves (its one move is an hour
# away): with no input device at all, the seat's pointer would come and go with the moving
# tool below, and sway 1.7 crashes now and then on a client's release of a pointer that went
# away as the client asked for it.
kt_spawn kt_as_user "$pointer_copy" 1024 768 3600000 10,10 >"$KT_TMP/lasting-pointer.out" 2>&1
pointer_present() { kt_swaymsg -t get_inputs | grep -q '"type": "pointer"'; }
kt_wait_until 10 pointer_present || kt_fail "no pointer device: $(cat "$KT_TMP/lasting-pointer.out")"

kt_store_settings 2 10
chown -R "$KT_SWAY_UID:$KT_SWAY_GID" "$XDG_CONFIG_HOME"
started=$(kt_now)
kt_spawn in_session "$program_copy" 2>"$KT_TMP/program.err"
program=$KT_LAST_PID
kt_wait_until 30 state_is rest || kt_fail "no first rest: '$(state)'; $(cat "$KT_TMP/program.err")"

# A minute without input from the watch's start, then at most a rest that was running runs out.
kt_wait_until 90 state_is away ||
  kt_fail "not away $(kt_elapsed "$started" "$(kt_now)") s after the start: '$(state)'; $(cat "$KT_TMP/program.err")"
# A poll takes a while (a process and a bus call): the state was away by its end.
away=$(kt_now)
kt_at_least "$(kt_elapsed "$started" "$away")" 60 ||
  kt_fail "away $(kt_elapsed "$started" "$away") s after the start, before a minute without input"
# Away: the 2 s work periods run out no more.
for _ in 1 2 3 4 5 6; do
  sleep 0.5
  state_is away || kt_fail "'$(state)' while away, $(kt_elapsed "$started" "$(kt_now)") s after the start"
done
kt_as_user "$pointer_copy" 1024 768 0 500,400 520,420 >"$KT_TMP/pointer.out" 2>&1 ||
  kt_fail "the pointer did not move: $(cat "$KT_TMP/pointer.out")"
back=$(kt_now)
kt_wait_until 15 state_is work || kt_fail "still '$(state)' after the input"
kt_wait_until 15 state_is rest || kt_fail "no rest after the input: '$(state)'"
shown=$(kt_now)
kt_at_least "$(kt_elapsed "$back" "$shown")" 1.8 ||
  kt_fail "the rest came $(kt_elapsed "$back" "$shown") s after the input, before a full work period"
kt_alive "$program" || kt_fail "the program ended: $(cat "$KT_TMP/program.err")"
kt_pass "away a minute after the start; back on a pointer move, the rest $(kt_elapsed "$back" "$shown") s later"
