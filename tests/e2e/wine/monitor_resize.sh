#!/usr/bin/env bash
# The primary monitor grows during a rest under Wine (1024 × 768 to 1920 × 1080, as a laptop
# docked to a larger screen): the Windows program's next rest covers the new size and is laid
# out for it, its wake-code row in the new bottom-right corner.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/wine_rest_screen.sh"
source "$(dirname "$0")/../lib/wake_code.sh"
KT_XORG_VIRTUAL="1920 1080"
source "$(dirname "$0")/../lib/two_monitors.sh"
kt_two_monitor_session_start
kt_second_monitor_off
xrandr --fb 1024x768 || kt_fail "xrandr could not make the screen 1024 x 768"
kt_wine_start
kt_wine_set_dword BusyExpired 2
kt_wine_set_dword RestExpired 10

kt_spawn "$KT_WINE" "$KT_PROGRAM"
program=$KT_LAST_PID
kt_wait_until 40 kt_wine_rest_stays || kt_fail "no rest screen within 40 s"
kt_check_rest_window "$(kt_wine_rest_window)" 1024 768
sleep 0.5
kt_shot "$KT_TMP/small.png"
kt_spot_shows "$KT_TMP/small.png" "$KT_TICK_X" imN || kt_fail "no tick at the 1024 x 768 corner"

xrandr --fb 1920x1080 --output DUMMY0 --mode 1920x1080 ||
  kt_fail "xrandr could not make the primary monitor 1920 x 1080"
kt_wait_until 30 kt_wine_rest_hidden || kt_fail "the first rest did not end"
kt_wait_until 30 kt_wine_rest_stays || kt_fail "no second rest"
kt_check_rest_window "$(kt_wine_rest_window)" 1920 1080
sleep 0.5
kt_shot "$KT_TMP/large.png"
# The row 48 pixels up from the new bottom, the tick 40 left of the mode button.
KT_ROW_Y=$((1080 - 48))
kt_spot_shows "$KT_TMP/large.png" $((1920 - 48 - 40)) imN ||
  kt_fail "the tick is not in the 1920 x 1080 corner: the rest was laid out for the old size"
kt_spot_shows "$KT_TMP/large.png" $((1920 - 48 - 40 - 48)) imZ ||
  kt_fail "the last entry cell is not beside the tick in the 1920 x 1080 corner"
kt_alive "$program" || kt_fail "the program ended"
kt_pass "the rest after the monitor grew covered 1920 x 1080 and was laid out for it"
