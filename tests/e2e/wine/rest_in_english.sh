#!/usr/bin/env bash
# The Windows program for a user whose languages ask for English: the first-use rest shows
# the English demonstration tip, drawn as the program draws English, and the English drawings
# of the suggestion pictures and the chart in their boxes, not the Chinese ones.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/wine_rest_screen.sh"
kt_session_start 1024x768
export KT_WINE_LANGUAGE=en
kt_wine_start
pictures=$KT_SOURCE_DIR/assets/png

kt_spawn "$KT_WINE" "$KT_PROGRAM"
program=$KT_LAST_PID
kt_wait_until 40 kt_wine_rest_stays || kt_fail "no rest screen within 40 s"
sleep 1
shot=$KT_TMP/demonstration.png
kt_shot "$shot"
cp "$shot" "$KT_BUILD_DIR/e2e-wine-rest-in-english.png" 2>/dev/null

kt_tip_shown "$shot" "Korvel Tavio first-use demo (for the settings, press Alt and + during work)" ||
  kt_fail "the rest screen does not show the English demonstration tip"
# The layout of a 1024 × 768 screen: the chart at (112, 324), the suggestion pictures on one
# row at y = 163.
for picture in "imAid 112 324" "imEye 241 163" "imWater 449 163" "imMove 661 163"; do
  read -r name x y <<<"$picture"
  kt_picture_shown "$shot" "$pictures/en/$name.png" "$x" "$y" ||
    kt_fail "the English $name is not in its box"
  if kt_picture_shown "$shot" "$pictures/$name.png" "$x" "$y"; then
    kt_fail "the Chinese $name is shown to an English reader"
  fi
done
kt_alive "$program" || kt_fail "the program ended"
kt_pass "the Windows program's rest screen speaks English"
