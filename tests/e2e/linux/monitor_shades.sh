#!/usr/bin/env bash
# Two monitors: during a rest the primary one shows the rest screen and the other a black
# shade that covers it exactly, stays above, keeps off the task bar and swallows clicks (an
# xterm beneath records none, though it records a click during work); both go when the wake
# code ends the rest; at the next rest, switching the second monitor off takes its shade away
# while the rest screen stays, and switching it on again brings a shade back, also after an
# off and on too quick to see apart; when the primary monitor changes, the rest screen stays
# where it is until the rest ends and the next rest comes on the new primary monitor.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
source "$(dirname "$0")/../lib/wake_code.sh"
source "$(dirname "$0")/../lib/two_monitors.sh"
kt_two_monitor_session_start
kt_store_settings 2 60
kt_store_wake_code 021

kt_shade_windows() { xdotool search --onlyvisible --classname '^monitor-shade$' 2>/dev/null; }
kt_shade_shown() { [[ -n "$(kt_shade_windows)" ]]; }
kt_shade_gone() { [[ -z "$(kt_shade_windows)" ]]; }
kt_rest_on_second() { [[ $(kt_geometry "$(kt_rest_window)") == "$KT_SECOND_GEOMETRY" ]]; }

# The recorder works: a click during work reaches it.
kt_click_recorder_start
sleep 0.5
xdotool mousemove "$KT_RECORDER_X" "$KT_RECORDER_Y" click 1
kt_wait_until 5 sh -c "[ \$(stat -c %s '$KT_CLICKS') -gt 0 ]" ||
  kt_fail "the xterm recorded no click during work"
kt_shot "$KT_TMP/work.png"
kt_region_black "$KT_TMP/work.png" "$KT_SECOND_GEOMETRY" &&
  kt_fail "the second monitor is black before any rest: the shade check would prove nothing"

kt_spawn "$KT_PROGRAM"
program=$KT_LAST_PID
kt_wait_until 30 kt_rest_shown || kt_fail "no rest screen within 30 s"
rest=$(kt_rest_window)
kt_wait_until 5 kt_shade_shown || kt_fail "no shade came with the rest screen"
shades=$(kt_shade_windows)
[[ $(wc -w <<<"$shades") == 1 ]] || kt_fail "more than one shade: $shades"
shade=$shades
[[ $(kt_geometry "$rest") == "$KT_PRIMARY_GEOMETRY" ]] ||
  kt_fail "the rest screen covers $(kt_geometry "$rest"), not the primary monitor"
[[ $(kt_geometry "$shade") == "$KT_SECOND_GEOMETRY" ]] ||
  kt_fail "the shade covers $(kt_geometry "$shade"), not the second monitor"
state=$(xprop -id "$shade" _NET_WM_STATE)
for wanted in ABOVE SKIP_TASKBAR SKIP_PAGER; do
  [[ $state == *_NET_WM_STATE_$wanted* ]] || kt_fail "the shade lacks $wanted: $state"
done
xprop -id "$shade" _MOTIF_WM_HINTS | grep -q '0x2, 0x0, 0x0' || kt_fail "the shade is decorated"
xprop -id "$shade" WM_HINTS | grep -q 'accepts input or input focus: False' || kt_fail "the shade takes the focus"
rest_opacity=$(xprop -id "$rest" _NET_WM_WINDOW_OPACITY)
[[ $(xprop -id "$shade" _NET_WM_WINDOW_OPACITY) == "$rest_opacity" ]] ||
  kt_fail "the shade's opacity differs from the rest screen's $rest_opacity"

sleep 0.5
kt_shot "$KT_TMP/rest.png"
kt_spot_shows "$KT_TMP/rest.png" "$KT_TICK_X" imN || kt_fail "the primary monitor shows no rest screen"
kt_region_black "$KT_TMP/rest.png" "$KT_SECOND_GEOMETRY" ||
  kt_fail "the second monitor is not black under the shade"

before=$(kt_clicks_recorded)
xdotool mousemove "$KT_RECORDER_X" "$KT_RECORDER_Y" click 1
sleep 0.6
xdotool click 3
sleep 0.6
[[ $(kt_clicks_recorded) == "$before" ]] || kt_fail "a click on the shade reached the xterm beneath"
[[ $(xdotool getwindowfocus) != "$shade" ]] || kt_fail "a click gave the shade the focus"
kt_rest_shown || kt_fail "a click on the shade ended the rest"

kt_enter_code 021
xdotool mousemove $((KT_TICK_X + 16)) $((KT_ROW_Y + 16)) click 1
kt_wait_until 5 kt_rest_hidden || kt_fail "the wake code did not end the rest"
kt_shade_gone || kt_fail "the shade stayed after the wake code ended the rest"
sleep 0.3
kt_shot "$KT_TMP/after.png"
kt_region_black "$KT_TMP/after.png" "$KT_SECOND_GEOMETRY" && kt_fail "the second monitor stayed black"

# The next rest comes after the 2 s of work.
kt_wait_until 30 kt_rest_shown || kt_fail "no second rest"
kt_wait_until 5 kt_shade_shown || kt_fail "no shade with the second rest"
kt_second_monitor_off
kt_wait_until 5 kt_shade_gone || kt_fail "the shade stayed on the monitor switched off"
kt_rest_shown || kt_fail "the rest screen went with the second monitor"
[[ $(kt_geometry "$(kt_rest_window)") == "$KT_PRIMARY_GEOMETRY" ]] ||
  kt_fail "the rest screen left the primary monitor"
kt_second_monitor_on
kt_wait_until 5 kt_shade_shown || kt_fail "no shade on the monitor switched on again"
[[ $(kt_geometry "$(kt_shade_windows)") == "$KT_SECOND_GEOMETRY" ]] ||
  kt_fail "the new shade covers $(kt_geometry "$(kt_shade_windows)")"
# An off and on too quick for the program to see apart (it is stopped meanwhile, so both
# changes reach it at once and the layout looks unchanged): the window manager has moved the
# full-screen shade onto the primary monitor on the way, and the shade must come back.
kill -STOP "$program"
kt_second_monitor_off
sleep 0.5
kt_second_monitor_on
sleep 0.5
kill -CONT "$program"
sleep 1.5
[[ $(kt_geometry "$(kt_shade_windows)") == "$KT_SECOND_GEOMETRY" ]] ||
  kt_fail "after a quick off and on the shade covers $(kt_geometry "$(kt_shade_windows)")"
# The primary monitor changes during the rest: the rest screen keeps its monitor and the shade
# its own; the next rest comes on the new primary monitor, and the old one is shaded.
xrandr --output DUMMY1 --primary || kt_fail "xrandr could not make the second monitor primary"
sleep 1
[[ $(kt_geometry "$(kt_rest_window)") == "$KT_PRIMARY_GEOMETRY" ]] ||
  kt_fail "the rest screen moved to $(kt_geometry "$(kt_rest_window)") during the rest"
[[ $(kt_geometry "$(kt_shade_windows)") == "$KT_SECOND_GEOMETRY" ]] ||
  kt_fail "with the primary changed the shade covers $(kt_geometry "$(kt_shade_windows)")"
kt_enter_code 021
xdotool mousemove $((KT_TICK_X + 16)) $((KT_ROW_Y + 16)) click 1
kt_wait_until 5 kt_rest_hidden || kt_fail "the wake code did not end the second rest"
kt_wait_until 30 kt_rest_shown || kt_fail "no third rest"
kt_wait_until 5 kt_rest_on_second ||
  kt_fail "the next rest covers $(kt_geometry "$(kt_rest_window)"), not the new primary monitor"
kt_wait_until 5 kt_shade_shown || kt_fail "no shade on the old primary monitor"
[[ $(kt_geometry "$(kt_shade_windows)") == "$KT_PRIMARY_GEOMETRY" ]] ||
  kt_fail "the shade of the next rest covers $(kt_geometry "$(kt_shade_windows)")"
kt_alive "$program" || kt_fail "the program ended"
kt_pass "the shade covered the second monitor, swallowed clicks, went with the wake code and followed the monitor"
