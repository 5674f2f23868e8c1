#!/usr/bin/env bash
# A fresh account: the demonstration rest covers the screen about a second after the start,
# above every window and off the task bar, with the demonstration tip, the suggestion
# pictures, the eye-exercise chart and the progress line; ten seconds later it is gone and
# the standard lengths are stored.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
kt_session_start 1024x768

started=$(kt_now)
kt_spawn "$KT_PROGRAM"
program=$KT_LAST_PID
kt_wait_until 30 kt_rest_shown || kt_fail "no rest screen within 30 s"
shown=$(kt_now)
kt_at_least "$(kt_elapsed "$started" "$shown")" 1.0 ||
  kt_fail "the rest screen came $(kt_elapsed "$started" "$shown") s after the start, before 1 s"

window=$(kt_rest_window)
geometry=$(xwininfo -id "$window")
grep -q 'Absolute upper-left X:  0$' <<<"$geometry" &&
  grep -q 'Absolute upper-left Y:  0$' <<<"$geometry" &&
  grep -q 'Width: 1024$' <<<"$geometry" && grep -q 'Height: 768$' <<<"$geometry" ||
  kt_fail "the rest screen does not cover the screen: $geometry"
state=$(xprop -id "$window" _NET_WM_STATE)
for wanted in _NET_WM_STATE_ABOVE _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER; do
  grep -q "$wanted" <<<"$state" || kt_fail "the rest screen lacks $wanted: $state"
done
xprop -id "$window" _MOTIF_WM_HINTS | grep -q '= 0x2, 0x0, 0x0' ||
  kt_fail "the rest screen is decorated"
xprop -id "$window" _NET_WM_NAME | grep -qF '"Korvel Bremo (Take a break 休息一会～)"' ||
  kt_fail "wrong caption: $(xprop -id "$window" _NET_WM_NAME)"
xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || kt_fail "no 32 x 32 icon"

# Give the first frame time to land, then read the screen.
sleep 1
shot=$KT_TMP/rest.png
kt_shot "$shot"
cp "$shot" "${KT_BUILD_DIR}/e2e-first-use-demo.png" 2>/dev/null
kt_tip_matches "$shot" 1 1024 123 \
  "Korvel Tavio首次使用演示（设置进入办法：工作状态下按Alt加+号）" ||
  kt_fail "the demonstration tip is not shown as drawn"
pictures=$KT_SOURCE_DIR/assets/png
# The chart (above the hint and the button row that cover its bottom-right corner) and the
# middle picture stand on whole pixels and come out exact; the side pictures stand on thirds
# of a pixel and are resampled.
for check in "112 324 800 370 imAid 0.01" "449 163 126 159 imWater 0.01" \
             "241 163 125 159 imEye 0.08" "661 163 127 159 imMove 0.08"; do
  read -r x y w h name limit <<<"$check"
  error=$(kt_region_error "$shot" "$x" "$y" "$w" "$h" "$pictures/$name.png")
  echo "$name: difference $error"
  kt_below "$error" "$limit" || kt_fail "$name is not shown in its box (difference $error)"
done
green=0,128,0
run=$(kt_colour_run "$shot" 20 "$green")
((run >= 1)) || kt_fail "no progress line at y = 20"
(($(kt_colour_count "$shot" 19 "$green") == 0 && $(kt_colour_count "$shot" 21 "$green") == 0)) ||
  kt_fail "the progress line is not one pixel high at y = 20"

kt_wait_until 60 kt_rest_hidden || kt_fail "the rest screen stayed up"
hidden=$(kt_now)
# The cycle's ticks start after the program does, so the first rest ends no sooner than its
# work and rest lengths after the start. Measured from the map instead, a full rest looks
# shorter on a busy machine by however long the window manager takes to map the window.
kt_at_least "$(kt_elapsed "$started" "$hidden")" 11.0 ||
  kt_fail "the rest ended $(kt_elapsed "$started" "$hidden") s after the start, before 1 s + 10 s"
kt_alive "$program" || kt_fail "the program ended"
[[ "$(kt_hive_dword BusyExpired)" == 2700 && "$(kt_hive_dword RestExpired)" == 180 ]] ||
  kt_fail "standard lengths not stored: $(cat "$XDG_CONFIG_HOME/korvel-tavio/hkcu.reg")"
kt_pass "demonstration shown $(kt_elapsed "$started" "$shown") s after the start for $(kt_elapsed "$shown" "$hidden") s"
