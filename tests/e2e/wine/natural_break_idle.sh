#!/usr/bin/env bash
# Time without input counts as rest, through GetLastInputInfo and raw input under Wine: with a
# 300 s work period and a 10 s rest stored, pointer moves over a Wine window (Wine sees only
# input bound for its own windows) keep the person there across the program's look a minute
# into the work period, and the work is counted; with no input after that, a later look finds
# the person away; the next move brings them back at once (raw input, not a look), and after
# more than a rest's length away a full fresh work period runs.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/wine_rest_screen.sh"
kt_session_start 1024x768
kt_wine_start
kt_wine_set_dword BusyExpired 300
kt_wine_set_dword RestExpired 10

kt_spawn "$KT_WINE" "$KT_BUILD_DIR/tests/e2e/tools/kt_key_target.exe"
kt_wait_until 40 sh -c 'xdotool search --onlyvisible --name "^kt-key-target$" >/dev/null' ||
  kt_fail "no target window"
target=$(xdotool search --onlyvisible --name '^kt-key-target$' | head -1)
move() { xdotool mousemove --window "$target" $((20 + RANDOM % 100)) $((20 + RANDOM % 60)); }

kt_spawn "$KT_WINE" "$KT_PROGRAM" 2>"$KT_TMP/program.err"
program=$KT_LAST_PID
status() { "$KT_WINE" "$KT_PROGRAM" --status 2>/dev/null | tr -d '\r'; }
# The running copy answers once its load handler has run, which starts the presence watch.
kt_wait_until 60 sh -c "\"$KT_WINE\" \"$KT_PROGRAM\" --status 2>/dev/null | grep -q '^work'" ||
  kt_fail "the program did not answer --status: $(status)"
started=$(kt_now)

# Input every 15 s past the first minute's look.
for _ in 1 2 3 4 5; do
  move
  sleep 15
done
last_input=$(kt_now)
move
line=$(status)
[[ $line == work* ]] || kt_fail "away after $(kt_elapsed "$started" "$(kt_now)") s with input: $line"
left=$(awk -F'[ :]' '{ print $2 * 60 + $3 }' <<<"$line")
kt_below "$left" 236 || kt_fail "the work was not counted while input came: $line"

# No input: one of the next two looks (a minute apart) finds the person away, none before a
# minute has passed.
kt_wait_until 140 sh -c "\"$KT_WINE\" \"$KT_PROGRAM\" --status 2>/dev/null | grep -q '^away'" ||
  kt_fail "not away $(kt_elapsed "$last_input" "$(kt_now)") s after the last input: $(status)"
away_after=$(kt_elapsed "$last_input" "$KT_WAIT_HIT")
kt_at_least "$away_after" 59 || kt_fail "away only $away_after s after the last input"
kt_wine_rest_hidden || kt_fail "a rest came while away"

move
back=$(kt_now)
kt_wait_until 10 sh -c "\"$KT_WINE\" \"$KT_PROGRAM\" --status 2>/dev/null | grep -q '^work'" ||
  kt_fail "not back 10 s after the input: $(status)"
line=$(status)
left=$(awk -F'[ :]' '{ print $2 * 60 + $3 }' <<<"$line")
kt_at_least "$left" 290 || kt_fail "no fresh work period after $away_after s away: $line"
kt_alive "$program" || kt_fail "the program ended"
grep -q KorvelTavio "$KT_TMP/program.err" && kt_fail "the program said: $(cat "$KT_TMP/program.err")"
kt_pass "present with input, away $away_after s after the last input, back $(kt_elapsed "$back" "$KT_WAIT_HIT") s after the next ($line)"
