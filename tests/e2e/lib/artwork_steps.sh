# Steps of the cases that check the rest screen's pictures decoded again between rests, alike
# for the Linux and the Windows program: the settings make the rests alternate between the
# built-in chart and one photograph (chart, photo, chart, photo). Source after screen.sh.

# The user's photograph, in $KT_TMP/pictures/photo.jpg: larger than the box, so it is scaled.
kt_artwork_make_photo() {
  mkdir -p "$KT_TMP/pictures"
  convert -size 1200x900 -seed 7 gradient:'#204080-#e0a040' -attenuate 0.4 +noise Gaussian \
    -quality 90 "$KT_TMP/pictures/photo.jpg" || kt_fail "could not make the photograph"
}

# kt_artwork_four_rests SHOWN HIDDEN CROP: waits for four rests, SHOWN and HIDDEN being the
# commands that tell the program's rest screen up and gone, and takes a screenshot of each
# ($KT_TMP/shot-N.png) and of the CROP part of it ($KT_TMP/artwork-N.png).
kt_artwork_four_rests() {
  local shown=$1 hidden=$2 crop=$3 rest
  for rest in 1 2 3 4; do
    kt_wait_until 40 "$shown" || kt_fail "rest $rest did not come"
    # The first paint is complete long before; the pointer stays where it was.
    sleep 1
    kt_shot "$KT_TMP/shot-$rest.png"
    convert "$KT_TMP/shot-$rest.png" -crop "$crop" +repage "$KT_TMP/artwork-$rest.png"
    kt_wait_until 40 "$hidden" || kt_fail "rest $rest did not end"
  done
}

kt_artwork_differing() {
  compare -metric AE "$KT_TMP/artwork-$1.png" "$KT_TMP/artwork-$2.png" null: 2>&1
}

# Each picture looks the same, pixel for pixel, at its second showing as at its first; and the
# two kinds of rest do show different pictures, so the comparison can tell them apart.
kt_artwork_same_at_second_showing() {
  local chart photo
  chart=$(kt_artwork_differing 1 3)
  photo=$(kt_artwork_differing 2 4)
  [[ $chart == 0 ]] || kt_fail "the chart's second showing differs in $chart pixels"
  [[ $photo == 0 ]] || kt_fail "the photograph's second showing differs in $photo pixels"
  [[ $(kt_artwork_differing 1 2) != 0 ]] || kt_fail "the chart and the photograph look the same"
}
