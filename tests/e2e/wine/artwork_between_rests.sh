# Between rests the program lets the rest screen's pictures go and decodes them again before
# the next rest: the built-in chart and a photograph of the user's each fill the large
# picture's 800 × 400 box at (112, 324) the same, pixel for pixel, at their second showing as
# at their first.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/wine_rest_screen.sh"
source "$(dirname "$0")/../lib/artwork_steps.sh"
kt_session_start 1024x768
kt_wine_start
kt_artwork_make_photo
# The list and the chart alternate: chart, photo, chart, photo.
kt_wine_set_dword BusyExpired 2
kt_wine_set_dword RestExpired 10
kt_wine_set_text TavioClips "$(kt_windows_path "$KT_TMP/pictures/photo.jpg")"

kt_spawn "$KT_WINE" "$KT_PROGRAM"
program=$KT_LAST_PID
# The large picture's box.
kt_artwork_four_rests kt_wine_rest_stays kt_wine_rest_hidden 800x400+112+324
kt_alive "$program" || kt_fail "the program ended"

kt_artwork_same_at_second_showing
# And the first is the chart itself.
kt_picture_shown "$KT_TMP/shot-1.png" "$KT_SOURCE_DIR/assets/png/imAid.png" 112 324 ||
  kt_fail "the first rest does not show the chart"
kt_pass "chart and photograph the same at their second showing"
