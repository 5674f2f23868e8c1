#!/usr/bin/env bash
# The wake code on the Windows program: a wrong code shows the wrong-code mark and the rest
# goes on; the corrected code and the tick end it at once, and the next rest follows after
# the full 2 s work length (the postponement is longer). In that rest the mode button goes
# round to the padlock, where the right code ends nothing and the rest runs its full length.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/wine_rest_screen.sh"
source "$(dirname "$0")/../lib/wake_code.sh"
KT_CLICK_PAUSE=0.7  # past Windows' double-click time
kt_session_start 1024x768
kt_wine_start
kt_wine_set_dword BusyExpired 2
kt_wine_set_dword RestExpired 40
kt_wine_set_text WakeCode 120

kt_spawn "$KT_WINE" "$KT_PROGRAM"
program=$KT_LAST_PID
kt_wait_until 40 kt_wine_rest_stays || kt_fail "no rest screen within 40 s"
shown=$KT_WAIT_HIT
sleep 1
kt_shot "$KT_TMP/start.png"
kt_spot_shows "$KT_TMP/start.png" "$KT_TICK_X" imN || kt_fail "no tick on the rest screen"
kt_wine_ready_for_clicks "$(kt_wine_rest_window)"

kt_enter_code 110
kt_click_tick
kt_shot "$KT_TMP/wrong.png"
kt_spot_shows "$KT_TMP/wrong.png" "$KT_TICK_X" imErr || kt_fail "no wrong-code mark"
kt_wine_rest_shown || kt_fail "a wrong code ended the rest"
# Cell 1: 1 becomes 2, and the mark goes.
kt_click_at "${KT_CELL_X[1]}"
kt_shot "$KT_TMP/corrected.png"
kt_spot_shows "$KT_TMP/corrected.png" "$KT_TICK_X" imN || kt_fail "the mark stayed"
xdotool mousemove $((KT_TICK_X + 16)) $((KT_ROW_Y + 16)) click 1
kt_wait_until 10 kt_wine_rest_hidden || kt_fail "the right code and the tick did not end the rest"
hidden=$KT_WAIT_LAST_MISS
lasted=$(kt_elapsed "$shown" "$hidden")
kt_at_least "$lasted" 35 && kt_fail "the rest ran out instead of ending early"

kt_wait_until 30 kt_wine_rest_stays || kt_fail "no rest after the postponement"
worked=$(kt_elapsed "$hidden" "$KT_WAIT_HIT")
kt_at_least "$worked" 1.8 || kt_fail "the next rest came after $worked s, before 2 s of work"
kt_at_least "$worked" 10 && kt_fail "the next rest came only after $worked s"
second=$KT_WAIT_LAST_MISS
sleep 1
kt_wine_ready_for_clicks "$(kt_wine_rest_window)"
for picture in imMode1 imMode3 imMode0; do
  kt_click_mode
  kt_shot "$KT_TMP/mode.png"
  kt_spot_shows "$KT_TMP/mode.png" "$KT_MODE_X" "$picture" ||
    kt_fail "the mode button does not show $picture"
done
kt_enter_code 120
kt_click_tick
sleep 1.5
kt_wine_rest_shown || kt_fail "a correct code ended the rest in the padlock mode"
kt_wait_until 60 kt_wine_rest_hidden || kt_fail "the padlock rest did not end"
padlock=$(kt_elapsed "$second" "$KT_WAIT_HIT")
kt_at_least "$padlock" 39.5 || kt_fail "the padlock rest lasted only $padlock s"
kt_alive "$program" || kt_fail "the program ended"
kt_pass "wrong code marked, right code ended the rest after $lasted s, next after $worked s, padlock rest $padlock s"
