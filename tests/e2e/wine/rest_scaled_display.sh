# At 200 % scaling (192 dpi) the rest screen covers the 2048 × 1536 screen and looks like the
# 1024 × 768 one at 96 dpi, twice the size: the pictures sit in the same boxes, scaled.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/wine_rest_screen.sh"
kt_session_start 2048x1536
kt_wine_start
"$KT_WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1 ||
  kt_fail "could not set the display's resolution"
kt_wine_set_dword BusyExpired 2
kt_wine_set_dword RestExpired 10
pictures=$KT_SOURCE_DIR/assets/png

kt_spawn "$KT_WINE" "$KT_PROGRAM"
kt_wait_until 40 kt_wine_rest_stays || kt_fail "no rest screen within 40 s"
kt_check_rest_window "$(kt_wine_rest_window)" 2048 1536
sleep 1
shot=$KT_TMP/scaled.png
kt_shot "$shot"
# The 96 dpi positions (Left = 240.67 for imEye, ...) times two, rounded.
kt_picture_shown "$shot" "$pictures/imAid.png" 224 648 200% || kt_fail "the chart is not in its box"
kt_picture_shown "$shot" "$pictures/imEye.png" 481 326 200% || kt_fail "imEye is not in its box"
kt_picture_shown "$shot" "$pictures/imWater.png" 898 326 200% || kt_fail "imWater is not in its box"
kt_picture_shown "$shot" "$pictures/imMove.png" 1321 326 200% || kt_fail "imMove is not in its box"
# Thin strokes differ most between two scalers.
kt_picture_shown "$shot" "$pictures/imN.png" 1872 1440 200% 0.1 ||
  kt_fail "the confirm button is not in its place"
# The progress line runs along y = 20 form pixels: rows 40 and 41 of the screen.
line=$(kt_extent_of_colour "$shot" 0 36 2048 10 '#008000' 10%)
read -r _ line_height _ line_top <<<"$line"
[[ $line != none ]] && ((line_top == 4 && line_height == 2)) || kt_fail "the progress line is at $line"
kt_pass "the rest screen at 200 % matches the 96 dpi layout"
