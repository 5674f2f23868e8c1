#!/usr/bin/env bash
# The panel's picture list with the picture chooser: Alt and keypad "+" open the panel, the
# list button the list, the add button the GTK file chooser with the preview frame in it; an
# 800 x 400 JPEG previews shrunk to 130 x 65 with "800 x 400" in blue under it; accepting
# adds it to the list and to TavioClips; a wave file shows the player, whose "▲" plays it
# into the null sink; a cancel leaves the list as it was; remove stores the shorter list; the
# next start shows the picture at its second rest.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
source "$(dirname "$0")/../lib/media.sh"
kt_session_start 1024x768
export GSETTINGS_BACKEND=memory
kt_pulse_start

pics=$KT_TMP/pics
mkdir -p "$pics"
convert -size 800x400 xc:'rgb(220,30,30)' -quality 95 "$pics/wide.jpg"
sox -n -r 44100 -c 1 "$pics/tone.wav" synth 3 sine 440 vol 0.8
cp "$KT_SOURCE_DIR/tests/fixtures/pictures/two_colours.jpg" "$pics/old.jpg"
kt_store_settings 5400 600 "$pics/old.jpg"
hive=$XDG_CONFIG_HOME/korvel-tavio/hkcu.reg
clips() { tr -d '\r' <"$hive" | sed -n 's/^"TavioClips"="\(.*\)"$/\1/p'; }

face_x=$((1024 - 378)) face_y=$((768 - 378))
click_at() { xdotool mousemove $((face_x + $1)) $((face_y + $2)) click 1; }

dialog_window() { xdotool search --onlyvisible --name '^请选择文件$' 2>/dev/null | head -1; }
# Opens the chooser from the add button and waits for it, with its frame inside.
open_chooser() {
  click_at 260 84
  kt_wait_until 30 sh -c '[ -n "$(xdotool search --onlyvisible --name "^请选择文件\$" 2>/dev/null)" ]' ||
    kt_fail "the add button opened no file chooser"
  dialog=$(dialog_window)
  kt_wait_until 10 sh -c "xwininfo -tree -id $dialog | grep -qE ' 140x215\+[0-9]+\+[0-9]+ '" ||
    kt_fail "no 140x215 preview frame in the chooser: $(xwininfo -tree -id "$dialog")"
  local frame
  frame=$(xwininfo -tree -id "$dialog" | grep -E ' 140x215\+[0-9]+\+[0-9]+ ' | head -1)
  frame_abs_x=$(sed -E 's/.* 140x215\+[0-9]+\+[0-9]+ +\+(-?[0-9]+)\+(-?[0-9]+).*/\1/' <<<"$frame")
  frame_abs_y=$(sed -E 's/.* 140x215\+[0-9]+\+[0-9]+ +\+(-?[0-9]+)\+(-?[0-9]+).*/\2/' <<<"$frame")
  chooser_inside_screen
  xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
}
# The preview frame lies inside the 1024 x 768 screen, and so does the chooser's right edge,
# wherever the window manager first put the chooser. The widened chooser is wider than this
# screen: it hangs off the left edge, its preview on the screen.
chooser_inside_screen() {
  local info left width
  info=$(xwininfo -id "$dialog")
  left=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  width=$(sed -n 's/^ *Width: *//p' <<<"$info")
  echo "chooser: client width $width at x=$left; preview frame at $frame_abs_x,$frame_abs_y"
  ((left + width <= 1024)) || kt_fail "the chooser (width $width at x=$left) runs off the screen's right edge"
  ((frame_abs_x >= 0 && frame_abs_y >= 0 && frame_abs_x + 140 <= 1024 && frame_abs_y + 215 <= 768)) ||
    kt_fail "the preview frame at $frame_abs_x,$frame_abs_y is not inside the screen"
}
# Types a path into the chooser's name box; the selection follows it.
type_path() {
  xdotool type --delay 30 "$1"
  sleep 1
}

kt_spawn "$KT_PROGRAM"
program=$KT_LAST_PID
# The autostart entry is written at the end of the start-up, after the keyboard hook is in.
kt_wait_until 20 sh -c "ls '$XDG_CONFIG_HOME'/autostart/*.desktop >/dev/null 2>&1" ||
  kt_fail "the program did not finish its start-up"
xdotool keydown alt key KP_Add keyup alt
kt_wait_until 10 kt_rest_shown || kt_fail "Alt + keypad \"+\" did not open the panel"
panel=$(kt_rest_window)
click_at 24 344
sleep 0.5

# 1. The picture: shrunk into the frame with its size under it.
open_chooser
xprop -id "$dialog" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$panel")" ||
  kt_fail "the chooser is not transient for the panel: $(xprop -id "$dialog" WM_TRANSIENT_FOR)"
xprop -id "$dialog" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || kt_fail "the chooser is not kept above"
type_path "$pics/wide.jpg"
shot=$KT_TMP/preview.png
red_count() {
  convert "$KT_TMP/frame.png" -crop "$1" +repage -depth 8 txt:- |
    awk 'NR > 1 { split($2, c, /[(),]/); if (c[2] > 180 && c[3] < 80 && c[4] < 80) n++ } END { print n + 0 }'
}
# The preview follows the selection: wait until the picture is in the frame.
preview_drawn() {
  kt_shot "$shot"
  convert "$shot" -crop "140x215+$frame_abs_x+$frame_abs_y" +repage "$KT_TMP/frame.png"
  (($(red_count 140x215+0+0) > 1000))
}
kt_wait_until 10 preview_drawn || kt_fail "no picture in the preview after selecting it"
inside=$(red_count 130x65+5+75)
around=$(( $(red_count 140x75+0+0) + $(red_count 140x75+0+140) ))
echo "red pixels: $inside in the 130x65 box at 5,75, $around above and below it"
((inside >= 130 * 65 * 9 / 10 && around < 40)) ||
  kt_fail "the picture is not drawn at 130 x 65 at (5, 75) of the frame"
# "800 x 400" in pure blue Arial, centred under the picture: its ink spans what the same
# text spans when the program's painter draws it alone (and "100 x 50" would not).
ink_span() {  # FILE: the blue ink's first and last column
  convert "$1" -depth 8 txt:- |
    awk 'NR > 1 { split($1, p, /[,:]/); split($2, c, /[(),]/);
                  if (c[2] < 90 && c[3] < 90 && c[4] > 200) { n++; if (min == "" || p[1] < min) min = p[1]; if (p[1] > max) max = p[1] } }
         END { print n + 0, min + 0, max + 0 }'
}
convert "$KT_TMP/frame.png" -crop 140x20+0+193 +repage "$KT_TMP/size-text.png"
read -r blue_pixels blue_left blue_right < <(ink_span "$KT_TMP/size-text.png")
"$KT_TEXT_PROBE" "$KT_TMP/probe.png" 1 136 0 9 0 0 255 "800 x 400" Arial >/dev/null
read -r probe_pixels probe_left probe_right < <(ink_span "$KT_TMP/probe.png")
echo "size text: $blue_pixels blue pixels from x=$blue_left to x=$blue_right; drawn alone $probe_pixels from $probe_left to $probe_right"
((blue_pixels > 40 && blue_right - blue_left == probe_right - probe_left &&
  blue_left >= probe_left - 2 && blue_left <= probe_left + 2)) ||
  kt_fail "the size text under the picture is not \"800 x 400\" centred"
xdotool key Return
kt_wait_until 20 sh -c "tr -d '\r' <'$hive' | grep -qF '\"TavioClips\"=\"$pics/old.jpg|$pics/wide.jpg\"'" ||
  kt_fail "TavioClips reads '$(clips)' after the accept"
kt_wait_until 10 sh -c '[ -z "$(xdotool search --onlyvisible --name "^请选择文件\$" 2>/dev/null)" ]' ||
  kt_fail "the chooser stayed up"
list_shot=$KT_TMP/list.png
# Two lines, the new second one selected (highlighted).
new_line_selected() {
  kt_shot "$list_shot"
  [[ "$(kt_pixel "$list_shot" $((face_x + 300)) $((face_y + 104 + 16 + 8)))" == 0,120,215 ]]
}
kt_wait_until 10 new_line_selected || kt_fail "the new line is not shown selected"
[[ "$(kt_pixel "$list_shot" $((face_x + 300)) $((face_y + 104 + 8)))" == 255,255,255 ]] ||
  kt_fail "the first line is not shown unselected"

# 2. The wave: the player's play button plays it into the null sink; then cancel.
# button_enabled X Y: the 20-pixel button at (X, Y) of the frame shows a black caption
# (it is enabled); grey when disabled, and no button at all while the player is hidden.
button_enabled() {
  local shot=$KT_TMP/button.png
  kt_shot "$shot"
  convert "$shot" -crop "20x20+$((frame_abs_x + 9 + $1))+$((frame_abs_y + 72 + $2))" +repage \
    -depth 8 txt:- | awk 'NR > 1 { split($2, c, /[(),]/); if (c[2] < 40 && c[3] < 40 && c[4] < 40) n++ } END { exit !(n > 5) }'
}
open_chooser
type_path "$pics/tone.wav"
# The preview follows the selection: the player's column with "▲" enabled, "〓" not.
kt_wait_until 10 button_enabled 2 9 || kt_fail "no enabled \"▲\" after selecting the wave"
button_enabled 2 29 && kt_fail "\"〓\" is enabled before anything plays"
recording=$KT_TMP/played.wav
kt_record_start "$recording"
xdotool mousemove $((frame_abs_x + 9 + 2 + 10)) $((frame_abs_y + 72 + 9 + 10)) click 1
# Playing: "〓" and "■" become enabled, "▲" not.
kt_wait_until 10 button_enabled 2 29 || kt_fail "\"〓\" did not become enabled after \"▲\""
button_enabled 2 9 && kt_fail "\"▲\" is still enabled while playing"
# The buttons change as the player is asked to play; the sound comes once its pipeline runs.
kt_wait_until 10 kt_record_hears "$recording" 0.05 ||
  kt_fail "\"▲\" played nothing within 10 s (RMS $(kt_recent_level "$recording") in the last half second)"
level=$(kt_recent_level "$recording")
kt_record_stop
echo "played level: $level"
# The first Escape closes the name box that typing opened, the next one the chooser.
chooser_gone() { [[ -z "$(dialog_window)" ]]; }
for _ in 1 2 3; do
  xdotool windowactivate --sync "$dialog" 2>/dev/null
  xdotool key Escape
  kt_wait_until 4 chooser_gone && break
done
chooser_gone || kt_fail "Escape did not close the chooser"
sleep 0.5
[[ "$(clips)" == "$pics/old.jpg|$pics/wide.jpg" ]] || kt_fail "the cancel changed TavioClips to '$(clips)'"

# 3. Remove the first line: the shorter list is stored.
click_at 100 $((104 + 8))
click_at 284 84
kt_wait_until 10 sh -c "[ \"\$(tr -d '\r' <'$hive' | sed -n 's/^\"TavioClips\"=\"\(.*\)\"\$/\1/p')\" = '$pics/wide.jpg' ]" ||
  kt_fail "remove stored '$(clips)'"

# 4. The next start, with 2 s of work and 10 s of rest: its second rest shows the picture.
kill "$program"
kt_wait_until 10 sh -c "! kill -0 $program 2>/dev/null" || kt_fail "the program did not end"
sed -i 's/^\("BusyExpired"=dword:\)[0-9a-fA-F]*/\100000002/; s/^\("RestExpired"=dword:\)[0-9a-fA-F]*/\10000000a/' "$hive"
kt_spawn "$KT_PROGRAM"
for rest in 1 2; do
  kt_wait_until 40 kt_rest_shown || kt_fail "rest $rest did not come"
  sleep 0.8
  rest_shot=$KT_TMP/rest-$rest.png
  kt_shot "$rest_shot"
  IFS=, read -r r g b <<<"$(kt_pixel "$rest_shot" 512 450)"
  echo "rest $rest: $r,$g,$b at the large picture"
  [[ $rest == 1 ]] && kt_wait_until 40 kt_rest_hidden
done
((r > 180 && g < 80 && b < 80)) || kt_fail "the second rest does not show the added picture"
kt_pass "preview 130x65 with its size, stored, wave played at RMS $level, cancel kept, remove stored, shown at the next start"
