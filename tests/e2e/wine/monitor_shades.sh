#!/usr/bin/env bash
# Two monitors under Wine: EnumDisplayMonitors lists both, the primary first at the desktop's
# origin; during the first-use demonstration the rest screen covers the primary monitor and a
# black shade the second one exactly, off the task bar and above an xterm there, which gets no
# click through it; the shade goes when the demonstration ends.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/wine_rest_screen.sh"
source "$(dirname "$0")/../lib/two_monitors.sh"
source "$(dirname "$0")/../lib/wine_shades.sh"
kt_two_monitor_session_start
kt_wine_start

monitors=$("$KT_WINE" "$KT_BUILD_DIR/tests/e2e/tools/kt_monitor_list.exe" | tr -d '\r' | sort)
expected=$(printf '%s\n' "$KT_PRIMARY_GEOMETRY primary" "$KT_SECOND_GEOMETRY" | sort)
[[ $monitors == "$expected" ]] ||
  kt_fail "EnumDisplayMonitors lists ${monitors//$'\n'/ }, not ${expected//$'\n'/ }"

kt_click_recorder_start
kt_shot "$KT_TMP/work.png"
kt_region_black "$KT_TMP/work.png" "$KT_SECOND_GEOMETRY" &&
  kt_fail "the second monitor is black before the rest: the shade check would prove nothing"

kt_spawn "$KT_WINE" "$KT_PROGRAM"
program=$KT_LAST_PID
kt_wait_until 40 kt_wine_rest_stays || kt_fail "no rest screen within 40 s"
window=$(kt_wine_rest_window)
kt_check_rest_window "$window" 1024 768
kt_wait_until 5 kt_shade_shown || kt_fail "no shade over the second monitor"
shade=$(kt_shade_windows | head -n 1)
state=$(xprop -id "$shade" _NET_WM_STATE)
[[ $state == *_NET_WM_STATE_SKIP_TASKBAR* ]] || kt_fail "the shade is on the task bar: $state"
[[ $state == *_NET_WM_STATE_ABOVE* ]] || kt_fail "the shade is not kept above: $state"
sleep 0.5
kt_shot "$KT_TMP/rest.png"
kt_region_black "$KT_TMP/rest.png" "$KT_SECOND_GEOMETRY" ||
  kt_fail "the second monitor is not black under the shade"
before=$(kt_clicks_recorded)
xdotool mousemove "$KT_RECORDER_X" "$KT_RECORDER_Y" click 1
sleep 0.6
[[ $(kt_clicks_recorded) == "$before" ]] || kt_fail "a click on the shade reached the xterm beneath"
kt_wine_rest_shown || kt_fail "a click on the shade ended the demonstration"
kt_wait_until 40 kt_wine_rest_hidden || kt_fail "the demonstration did not end within 40 s"
kt_wait_until 5 kt_shade_gone || kt_fail "the shade stayed after the demonstration"
kt_alive "$program" || kt_fail "the program ended with the demonstration"
kt_pass "Wine lists both monitors, and the shade covered the second during the demonstration"
