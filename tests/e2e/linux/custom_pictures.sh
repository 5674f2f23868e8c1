#!/usr/bin/env bash
# "TavioClips" with a picture, a missing file and a corrupt JPEG: the rests show the chart
# (the first rest after a start always does), the picture, the chart for the missing file;
# the corrupt file gives the "EaseHide::(" message over the desktop, owned by the rest screen,
# and the program goes on with the chart in its place.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
kt_session_start 1024x768

pictures=$KT_TMP/pictures
mkdir -p "$pictures"
convert -size 1600x900 xc:'rgb(220,30,30)' -quality 90 "$pictures/photo.jpg"
# A JPEG's start followed by damage that no decoder gets past (a merely truncated one is
# shown as far as it goes).
cp "$KT_SOURCE_DIR/tests/fixtures/pictures/corrupt.jpg" "$pictures/corrupt.jpg"
kt_store_settings 2 10 "$pictures/photo.jpg|$pictures/missing.jpg|$pictures/corrupt.jpg"

kt_spawn "$KT_PROGRAM"
program=$KT_LAST_PID

# Which picture the large box shows during the rest that is up: "chart" or "photo".
shown_picture() {
  local shot=$KT_TMP/rest-$1.png
  kt_shot "$shot"
  local error
  error=$(kt_region_error "$shot" 112 324 800 370 "$KT_SOURCE_DIR/assets/png/imAid.png")
  if kt_below "$error" 0.01; then
    echo chart
    return
  fi
  IFS=, read -r r g b <<<"$(kt_pixel "$shot" 512 450)"
  if ((r > 200 && g < 60 && b < 60)); then echo photo; else echo "other($error;$r,$g,$b)"; fi
}

seen=()
for rest in 1 2 3; do
  kt_wait_until 40 kt_rest_shown || kt_fail "rest $rest did not come"
  form=$(kt_rest_window)
  sleep 0.8
  seen+=("$(shown_picture "$rest")")
  kt_wait_until 40 kt_rest_hidden || kt_fail "rest $rest did not end"
done
[[ "${seen[*]}" == "chart photo chart" ]] || kt_fail "the rests showed: ${seen[*]}"

kt_wait_until 20 kt_message_box_shown ||
  kt_fail "no message box for the corrupt picture"
box=$(kt_message_box)
kt_alive "$program" || kt_fail "the program ended at the corrupt picture"
owner=$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
((owner == form)) || kt_fail "the message box belongs to $owner, not to the rest screen $form"
xprop -id "$box" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || kt_fail "the message box is not kept above"
xdotool windowactivate --sync "$box" key Return
kt_wait_until 20 kt_message_box_gone ||
  kt_fail "the message box did not close with Return"

kt_wait_until 40 kt_rest_shown || kt_fail "no rest after the message"
sleep 0.8
after=$(shown_picture 4)
[[ "$after" == chart ]] || kt_fail "the rest after the corrupt picture showed $after"
kt_alive "$program" || kt_fail "the program ended"
kt_pass "rests showed ${seen[*]}, the message box, then $after"
