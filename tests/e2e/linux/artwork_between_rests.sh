#!/usr/bin/env bash
# Between rests the program lets the rest screen's pictures go and decodes them again before
# the next rest: the built-in chart and a photograph of the user's each look the same, pixel
# for pixel, at their second showing as at their first (the progress line along the top edge
# aside, which depends on the moment of the screenshot).
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
kt_session_start 1024x768

mkdir -p "$KT_TMP/pictures"
convert -size 1200x900 -seed 7 gradient:'#204080-#e0a040' -attenuate 0.4 +noise Gaussian \
  -quality 90 "$KT_TMP/pictures/photo.jpg"
# The list and the chart alternate: chart, photo, chart, photo.
kt_store_settings 2 10 "$KT_TMP/pictures/photo.jpg"
kt_spawn "$KT_PROGRAM"
program=$KT_LAST_PID

for rest in 1 2 3 4; do
  kt_wait_until 40 kt_rest_shown || kt_fail "rest $rest did not come"
  # The first paint is complete long before; the pointer stays where it was.
  sleep 1
  kt_shot "$KT_TMP/shot-$rest.png"
  convert "$KT_TMP/shot-$rest.png" -crop 1024x740+0+28 +repage "$KT_TMP/below-line-$rest.png"
  kt_wait_until 40 kt_rest_hidden || kt_fail "rest $rest did not end"
done
kt_alive "$program" || kt_fail "the program ended"

differing() { compare -metric AE "$KT_TMP/below-line-$1.png" "$KT_TMP/below-line-$2.png" null: 2>&1; }
chart=$(differing 1 3)
photo=$(differing 2 4)
[[ $chart == 0 ]] || kt_fail "the chart's second showing differs in $chart pixels"
[[ $photo == 0 ]] || kt_fail "the photograph's second showing differs in $photo pixels"
# The two kinds of rest do show different pictures, so the comparison can tell them apart.
[[ $(differing 1 2) != 0 ]] || kt_fail "the chart and the photograph look the same"
kt_pass "chart and photograph the same at their second showing"
