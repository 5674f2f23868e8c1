#!/usr/bin/env bash
# Ending a rest with the wake code: a wrong code shows the wrong-code mark over the tick and
# the rest goes on; correcting one cell takes the mark away; the right code and the tick end
# the rest at once. The short postponement (2 minutes) is longer than the 2 s of work stored,
# so the next rest comes after the full work length.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
source "$(dirname "$0")/../lib/wake_code.sh"
kt_session_start 1024x768
kt_store_settings 2 60
kt_store_wake_code 021

kt_spawn "$KT_PROGRAM"
program=$KT_LAST_PID
kt_wait_until 30 kt_rest_shown || kt_fail "no rest screen within 30 s"
shown=$(kt_now)
sleep 0.5
kt_shot "$KT_TMP/start.png"
kt_spot_shows "$KT_TMP/start.png" "$KT_TICK_X" imN || kt_fail "no tick on the rest screen"
kt_spot_shows "$KT_TMP/start.png" "${KT_CELL_X[0]}" imZ || kt_fail "the cells are not blank"

kt_enter_code 022
kt_click_tick
sleep 0.3
kt_shot "$KT_TMP/wrong.png"
kt_spot_shows "$KT_TMP/wrong.png" "$KT_TICK_X" imErr || kt_fail "no wrong-code mark"
kt_spot_shows "$KT_TMP/wrong.png" "${KT_CELL_X[1]}" imPWD2 || kt_fail "cell 1 does not show 2"
kt_rest_shown || kt_fail "a wrong code ended the rest"

# One click on the last cell: 2 becomes 0 and the mark goes; one more gives 1, the code.
kt_click_at "${KT_CELL_X[2]}"
kt_shot "$KT_TMP/corrected.png"
kt_spot_shows "$KT_TMP/corrected.png" "$KT_TICK_X" imN || kt_fail "the mark stayed"
kt_click_at "${KT_CELL_X[2]}"
kt_rest_shown || kt_fail "the rest ended before the tick"
xdotool mousemove $((KT_TICK_X + 16)) $((KT_ROW_Y + 16)) click 1
kt_wait_until 5 kt_rest_hidden || kt_fail "the right code and the tick did not end the rest"
hidden=$(kt_now)
hidden_after=$KT_WAIT_LAST_MISS
kt_at_least "$(kt_elapsed "$shown" "$hidden")" 50 && kt_fail "the rest ran out instead of ending early"

kt_wait_until 30 kt_rest_shown || kt_fail "no rest after the postponement"
again=$(kt_now)
kt_at_least "$(kt_elapsed "$hidden_after" "$again")" 1.8 ||
  kt_fail "the next rest came $(kt_elapsed "$hidden_after" "$again") s after the wake, before 2 s"
kt_at_least "$(kt_elapsed "$hidden" "$again")" 10 &&
  kt_fail "the next rest came only $(kt_elapsed "$hidden" "$again") s after the wake"
sleep 0.5
kt_shot "$KT_TMP/again.png"
kt_spot_shows "$KT_TMP/again.png" "${KT_CELL_X[0]}" imZ || kt_fail "the new rest kept the old entry"
kt_alive "$program" || kt_fail "the program ended"
kt_pass "wrong code marked, right code ended the rest after $(kt_elapsed "$shown" "$hidden") s, next rest $(kt_elapsed "$hidden" "$again") s later"
