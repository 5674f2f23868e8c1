# A fresh account: the first-use demonstration comes up about a second after the start,
# covers the screen, stays above and off the task bar, shows the demonstration tip, the
# suggestion pictures and the chart in their boxes, goes after ten seconds and leaves the
# standard lengths in the registry.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/wine_rest_screen.sh"
kt_session_start 1024x768
kt_wine_start
pictures=$KT_SOURCE_DIR/assets/png

started=$(kt_now)
kt_spawn "$KT_WINE" "$KT_PROGRAM"
program=$KT_LAST_PID
kt_wait_until 40 kt_wine_rest_stays || kt_fail "no rest screen within 40 s"
came_after=$(kt_elapsed "$started" "$KT_WAIT_HIT")
kt_at_least "$came_after" 1 || kt_fail "the rest screen came after ${came_after} s, before a second"
shown_from=$KT_WAIT_LAST_MISS

window=$(kt_wine_rest_window)
kt_check_rest_window "$window" 1024 768
# The program's icon reaches the window manager (Wine hands over both sizes of icon 1).
icon=$(xprop -id "$window" _NET_WM_ICON | head -c 80)
[[ $icon == *"Icon (32 x 32)"* || $icon == *"Icon (16 x 16)"* ]] || kt_fail "the rest screen has no icon: $icon"
sleep 1
shot=$KT_TMP/demonstration.png
kt_shot "$shot"

# The layout of a 1024 × 768 screen: the chart at (112, 324), the suggestion pictures on one
# row at y = 163, the tip 40 pixels above them.
kt_picture_shown "$shot" "$pictures/imAid.png" 112 324 || kt_fail "the chart is not in its box"
kt_picture_shown "$shot" "$pictures/imEye.png" 241 163 || kt_fail "imEye is not in its box"
kt_picture_shown "$shot" "$pictures/imWater.png" 449 163 || kt_fail "imWater is not in its box"
kt_picture_shown "$shot" "$pictures/imMove.png" 661 163 || kt_fail "imMove is not in its box"
kt_tip_shown "$shot" "Korvel Tavio首次使用演示（设置进入办法：工作状态下按Alt加+号）" ||
  kt_fail "the rest screen does not show the demonstration tip"

kt_wait_until 40 kt_wine_rest_hidden || kt_fail "the demonstration did not end within 40 s"
lasted=$(kt_elapsed "$shown_from" "$KT_WAIT_HIT")
kt_at_least "$lasted" 10 || kt_fail "the demonstration lasted ${lasted} s, less than 10"
kt_alive "$program" || kt_fail "the program ended with the demonstration"

busy=$(kt_wine_get_dword BusyExpired)
rest=$(kt_wine_get_dword RestExpired)
[[ $busy == 2700 && $rest == 180 ]] || kt_fail "the registry holds BusyExpired=$busy RestExpired=$rest"
kt_pass "demonstration after ${came_after} s, for ${lasted} s; 2700 and 180 stored"
