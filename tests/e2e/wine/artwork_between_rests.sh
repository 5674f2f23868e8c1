# Between rests the program lets the rest screen's pictures go and decodes them again before
# the next rest: the built-in chart and a photograph of the user's each fill the large
# picture's 800 × 400 box at (112, 324) the same, pixel for pixel, at their second showing as
# at their first.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/wine_rest_screen.sh"
kt_session_start 1024x768
kt_wine_start
mkdir -p "$KT_TMP/pictures"
convert -size 1200x900 -seed 7 gradient:'#204080-#e0a040' -attenuate 0.4 +noise Gaussian \
  -quality 90 "$KT_TMP/pictures/photo.jpg"
# The list and the chart alternate: chart, photo, chart, photo.
kt_wine_set_dword BusyExpired 2
kt_wine_set_dword RestExpired 10
kt_wine_set_text TavioClips "$(kt_windows_path "$KT_TMP/pictures/photo.jpg")"

kt_spawn "$KT_WINE" "$KT_PROGRAM"
program=$KT_LAST_PID
for rest in 1 2 3 4; do
  kt_wait_until 40 kt_wine_rest_stays || kt_fail "rest $rest did not come"
  # The first paint is complete long before.
  sleep 1
  kt_shot "$KT_TMP/shot-$rest.png"
  convert "$KT_TMP/shot-$rest.png" -crop 800x400+112+324 +repage "$KT_TMP/artwork-$rest.png"
  kt_wait_until 30 kt_wine_rest_hidden || kt_fail "rest $rest did not end"
done
kt_alive "$program" || kt_fail "the program ended"

differing() { compare -metric AE "$KT_TMP/artwork-$1.png" "$KT_TMP/artwork-$2.png" null: 2>&1; }
chart=$(differing 1 3)
photo=$(differing 2 4)
[[ $chart == 0 ]] || kt_fail "the chart's second showing differs in $chart pixels"
[[ $photo == 0 ]] || kt_fail "the photograph's second showing differs in $photo pixels"
# The two kinds of rest do show different pictures, so the comparison can tell them apart,
# and the first is the chart itself.
[[ $(differing 1 2) != 0 ]] || kt_fail "the chart and the photograph look the same"
kt_picture_shown "$KT_TMP/shot-1.png" "$KT_SOURCE_DIR/assets/png/imAid.png" 112 324 ||
  kt_fail "the first rest does not show the chart"
kt_pass "chart and photograph the same at their second showing"
