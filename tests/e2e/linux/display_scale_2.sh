#!/usr/bin/env bash
# At a display scaling of 200 % (Xft.dpi 192) the rest screen is the 96-dpi layout drawn
# twice as large: over the whole 2048 × 1536 screen, the progress line two pixels high at
# y = 40, the tip, the chart and the buttons where the layout puts them, doubled.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
kt_session_start 2048x1536
# What `xrdb -merge` leaves on the root window, written directly.
xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER $'Xft.dpi:\t192\n' ||
  kt_fail "cannot publish Xft.dpi"
kt_store_settings 2 10

kt_spawn "$KT_PROGRAM"
program=$KT_LAST_PID
kt_wait_until 30 kt_rest_shown || kt_fail "no rest screen within 30 s"
window=$(kt_rest_window)
geometry=$(xwininfo -id "$window")
grep -q 'Width: 2048$' <<<"$geometry" && grep -q 'Height: 1536$' <<<"$geometry" ||
  kt_fail "the rest screen does not cover the screen: $geometry"

sleep 2
shot=$KT_TMP/rest.png
kt_shot "$shot"
cp "$shot" "${KT_BUILD_DIR}/e2e-display-scale-2.png" 2>/dev/null
green=0,128,0
run=$(kt_colour_run "$shot" 40 "$green")
((run >= 200)) || kt_fail "no progress line at y = 40 ($run pixels)"
(($(kt_colour_run "$shot" 41 "$green") == run)) || kt_fail "the progress line is not 2 pixels high"
(($(kt_colour_count "$shot" 39 "$green") == 0 && $(kt_colour_count "$shot" 42 "$green") == 0)) ||
  kt_fail "the progress line is thicker than 2 pixels"
kt_tip_matches "$shot" 2 1024 123 "连续工作了2秒钟，您休息一下吧～" || kt_fail "the tip is not drawn doubled"
# The chart at (112, 324) and the confirm button at (936, 720) of the layout, read back at
# half size.
chart=$(kt_region_error "$shot" 224 648 1600 740 "$KT_SOURCE_DIR/assets/png/imAid.png" 50)
button=$(kt_region_error "$shot" 1872 1440 64 64 "$KT_SOURCE_DIR/assets/png/imN.png" 50)
echo "chart: difference $chart; confirm button: difference $button"
kt_below "$chart" 0.05 || kt_fail "the chart is not in its doubled box ($chart)"
kt_below "$button" 0.1 || kt_fail "the confirm button is not in its doubled box ($button)"
kt_alive "$program" || kt_fail "the program ended"
kt_pass "rest screen drawn at twice the size"
