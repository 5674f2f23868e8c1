# "TavioClips" with a picture, a missing file and a file that is no picture: after the first
# rest (always the chart) the rests show the picture, then the chart for the missing file;
# the undecodable file gives the "EaseHide::(" message, the program keeps running and the
# next rest shows the chart in its place.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/wine_rest_screen.sh"
kt_session_start 1024x768
kt_wine_start
clips=$KT_TMP/clips
mkdir -p "$clips"
cp "$KT_SOURCE_DIR/tests/fixtures/pictures/two_colours.jpg" "$clips/photo.jpg"
cp "$KT_SOURCE_DIR/tests/fixtures/pictures/not_a_picture.jpg" "$clips/corrupt.jpg"
list="$(kt_windows_path "$clips/photo.jpg")|$(kt_windows_path "$clips/missing.jpg")"
list+="|$(kt_windows_path "$clips/corrupt.jpg")"
kt_wine_set_dword BusyExpired 2
kt_wine_set_dword RestExpired 10
kt_wine_set_text TavioClips "$list"

chart=$KT_SOURCE_DIR/assets/png/imAid.png
# What the large picture's 800 × 400 box at (112, 324) shows: "chart", "photo" (red on the
# left half, blue on the right) or "other".
large_picture() {
  local shot=$KT_TMP/rest-$1.png
  kt_shot "$shot"
  if kt_picture_shown "$shot" "$chart" 112 324 2>/dev/null; then
    echo chart
    return
  fi
  # The photograph's halves meet in a few blended columns at x = 512.
  local red blue red_width blue_width
  red=$(kt_extent_of_colour "$shot" 112 324 400 400 '#FF0000' 20%)
  blue=$(kt_extent_of_colour "$shot" 512 324 400 400 '#0000FF' 20%)
  read -r red_width _ _ _ <<<"$red"
  read -r blue_width _ _ _ <<<"$blue"
  if [[ $red == *" 400 0 0" && $blue == *" 400 "* ]] && ((red_width > 380 && blue_width > 380)); then
    echo photo
  else
    echo "other (red $red, blue $blue)"
  fi
}

kt_spawn "$KT_WINE" "$KT_PROGRAM"
program=$KT_LAST_PID
seen=()
for rest in 1 2 3; do
  kt_wait_until 40 kt_wine_rest_stays || kt_fail "rest $rest did not come"
  sleep 0.5
  seen+=("$(large_picture "$rest")")
  kt_wait_until 30 kt_wine_rest_hidden || kt_fail "rest $rest did not end"
done
[[ "${seen[*]}" == "chart photo chart" ]] || kt_fail "the rests showed: ${seen[*]}"

# The end of the third rest moves the rotation on to the file that is no picture.
kt_wait_until 20 kt_window_text "Korvel Tavio" >/dev/null || kt_fail "no message about the bad picture"
message=$(kt_window_text "Korvel Tavio")
[[ $message == "EaseHide::(481)Invalid picture" ]] || kt_fail "the message reads: $message"
kt_window_text "Korvel Tavio" --dismiss >/dev/null
kt_alive "$program" || kt_fail "the program ended with the message"
kt_wait_until 40 kt_wine_rest_stays || kt_fail "no rest after the message"
sleep 0.5
after=$(large_picture 4)
[[ $after == chart ]] || kt_fail "the rest after the bad picture showed: $after"
kt_pass "rests showed ${seen[*]}; the bad picture gave \"$message\" and then the chart"
