#!/usr/bin/env bash
# Time without input counts as rest on mutter (GNOME's compositor, headless), through its idle
# monitor on the session bus: with 2 s of work and 10 s of rest stored and no input, the
# program is away once a minute has passed since the last input, and no rest comes however
# many work periods would have run out. Keys typed through mutter's remote-desktop interface
# (input devices of mutter's own) bring the person back after more than a rest's length away:
# a full fresh work period runs before the next rest. The state is read with --status.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
source "$(dirname "$0")/../lib/mutter_session.sh"
kt_mutter_start 1024x768

# The running copy's state: "work MM:SS", "rest MM:SS" or "away".
state() { timeout 10 "$KT_PROGRAM" --status 2>>"$KT_TMP/status.err"; }
state_is() { [[ "$(state)" == "$1"* ]]; }

# keys KEYS: KEYS typed through a remote-desktop session of its own, and Return.
keys() {
  echo "$1" | "$KT_MUTTER_KEYS" >"$KT_TMP/keys.out" 2>&1 && grep -q '^ok' "$KT_TMP/keys.out" ||
    kt_mutter_fail "the keys were not sent: $(cat "$KT_TMP/keys.out")"
}

kt_store_settings 2 10
# Mutter counts idleness from the last input it saw, before the program started too; this is
# it (the stamp before it, so that the minute measured from it is never short).
last_input=$(kt_now)
keys abc
kt_spawn "$KT_PROGRAM" 2>"$KT_TMP/program.err"
program=$KT_LAST_PID
kt_wait_until 30 state_is rest || kt_mutter_fail "no first rest: '$(state)'; $(cat "$KT_TMP/program.err")"

# A minute without input, then at most a rest that was running runs out.
kt_wait_until 90 state_is away ||
  kt_mutter_fail "not away $(kt_elapsed "$last_input" "$(kt_now)") s after the last input: '$(state)'; $(cat "$KT_TMP/program.err")"
# A poll takes a while (a process and a bus call): the state was away by its end.
away=$(kt_now)
kt_at_least "$(kt_elapsed "$last_input" "$away")" 60 ||
  kt_mutter_fail "away $(kt_elapsed "$last_input" "$away") s after the last input, before a minute without it"
for _ in 1 2 3 4 5 6; do
  sleep 0.5
  state_is away || kt_mutter_fail "'$(state)' while away, $(kt_elapsed "$last_input" "$(kt_now)") s after the last input"
done
keys xyz
back=$(kt_now)
kt_wait_until 15 state_is work || kt_mutter_fail "still '$(state)' after the keys"
kt_wait_until 15 state_is rest || kt_mutter_fail "no rest after the keys: '$(state)'"
shown=$(kt_now)
kt_at_least "$(kt_elapsed "$back" "$shown")" 1.8 ||
  kt_mutter_fail "the rest came $(kt_elapsed "$back" "$shown") s after the keys, before a full work period"
kt_alive "$program" || kt_mutter_fail "the program ended: $(cat "$KT_TMP/program.err")"
kt_pass "away a minute after the last input; back on keys, the rest $(kt_elapsed "$back" "$shown") s later"
