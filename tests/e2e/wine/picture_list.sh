#!/usr/bin/env bash
# The panel's picture list under Wine: the add button opens the real open dialog with the
# preview frame inside it (the frame's window is a child of the dialog while it is up, and of
# the hidden chooser form "Dialog Items" afterwards, hidden); an 800 x 400 JPEG previews
# shrunk to 130 x 65 at (5, 75) of the frame; the accepted path is in the list and stored in
# TavioClips.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/wine_rest_screen.sh"
kt_session_start 1024x768
kt_wine_start
kt_wine_set_dword BusyExpired 5400
kt_wine_set_dword RestExpired 600

pics=$KT_TMP/pics
mkdir -p "$pics"
convert -size 800x400 xc:'rgb(220,30,30)' -quality 95 "$pics/wide.jpg"
wide=$(kt_windows_path "$pics/wide.jpg")
clips() {
  "$KT_WINE" reg query "$KT_PRODUCT_KEY" /v TavioClips 2>/dev/null | tr -d '\r' |
    awk '$1 == "TavioClips" && $2 == "REG_SZ" { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'
}
frame_place() {
  "$KT_WINE" "$KT_BUILD_DIR/tests/e2e/tools/kt_window_parent.exe" KorvelTavioFrame 2>/dev/null |
    tr -d '\r' | head -1
}

face_x=$((1024 - 378)) face_y=$((768 - 378))
click_at() { xdotool mousemove $((face_x + $1)) $((face_y + $2)) click 1; }
dialog_window() { xdotool search --onlyvisible --name '^请选择文件$' 2>/dev/null | head -1; }

kt_spawn "$KT_WINE" "$KT_PROGRAM"
kt_spawn "$KT_WINE" "$KT_BUILD_DIR/tests/e2e/tools/kt_key_target.exe"
kt_wait_until 60 sh -c "xdotool search --onlyvisible --name '^kt-key-target\$' >/dev/null" ||
  kt_fail "no key target window"
target=$(xdotool search --onlyvisible --name '^kt-key-target$' | head -1)
# The Run value is written at the end of the start-up, after the keyboard hook is in.
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
kt_wait_until 60 sh -c "'$KT_WINE' reg query '$run_key' /v 'Korvel Tavio' >/dev/null 2>&1" ||
  kt_fail "the program did not finish its start-up"
xdotool windowactivate --sync "$target" >/dev/null 2>&1
sleep 0.3
xdotool keydown alt key KP_Add keyup alt
kt_wait_until 10 kt_wine_rest_shown || kt_fail "Alt + keypad \"+\" did not open the panel"
click_at 24 344
sleep 0.7
click_at 260 84
kt_wait_until 60 sh -c '[ -n "$(xdotool search --onlyvisible --name "^请选择文件\$" 2>/dev/null)" ]' ||
  kt_fail "the add button opened no open dialog"
dialog=$(dialog_window)
kt_wait_until 20 sh -c "\"\$0\" \"\$1\" KorvelTavioFrame 2>/dev/null | grep -q '^parent 请选择文件 .* visible 1 '" \
  "$KT_WINE" "$KT_BUILD_DIR/tests/e2e/tools/kt_window_parent.exe" ||
  kt_fail "the frame is not in the dialog while it is up: $(frame_place)"
read -r left top width height < <(frame_place | awk -F'|' '{ print $4 }')
[[ "$width $height" == "140 215" ]] || kt_fail "the frame is ${width}x$height in the dialog"
eval "$(xdotool getwindowgeometry --shell "$dialog")"  # sets X, Y, WIDTH and HEIGHT
# shellcheck disable=SC2153  # WIDTH comes from the eval above
((left >= X && left + width <= X + WIDTH + 8)) ||
  kt_fail "the frame at x=$left is outside the dialog at $X..$((X + WIDTH))"
# Centred over the calling form, which covers the screen (within the window frame's size).
middle=$((X + WIDTH / 2))
((middle >= 512 - 12 && middle <= 512 + 12)) || kt_fail "the dialog's middle is at x=$middle, not 512"
# And inside the 1024 x 768 screen, with the frame.
# shellcheck disable=SC2153  # HEIGHT comes from the eval above
((X >= 0 && Y >= 0 && X + WIDTH <= 1024 && Y + HEIGHT <= 768 && left + width <= 1024)) ||
  kt_fail "the dialog (${WIDTH}x$HEIGHT at $X,$Y) or its frame at x=$left is not inside the screen"
echo "dialog: ${WIDTH}x$HEIGHT at $X,$Y; frame at $left,$top"

xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
sleep 0.5
# Wine's dialog reports no selection for a typed name: go to the folder, then click the file
# (the first one in the list, which starts 34 pixels below the frame's top and 411 left of it).
xdotool type --delay 40 "$(kt_windows_path "$pics")"
xdotool key Return
shot=$KT_TMP/preview.png
red_count() {
  convert "$KT_TMP/frame.png" -crop "$1" +repage -depth 8 txt:- |
    awk 'NR > 1 { split($2, c, /[(),]/); if (c[2] > 180 && c[3] < 80 && c[4] < 80) n++ } END { print n + 0 }'
}
# The preview follows the selection: wait until the picture is in the frame.
preview_drawn() {
  kt_shot "$shot"
  convert "$shot" -crop "140x215+$left+$top" +repage "$KT_TMP/frame.png"
  (($(red_count 140x215+0+0) > 1000))
}
# The list fills once the folder has loaded; until then a click there selects nothing.
click_file_and_see_preview() {
  xdotool mousemove $((left - 411)) $((top + 34)) click 1
  kt_wait_until 1 preview_drawn
}
kt_wait_until 30 click_file_and_see_preview || kt_fail "no picture in the preview after clicking the file"
inside=$(red_count 130x65+5+75)
around=$(($(red_count 140x75+0+0) + $(red_count 140x75+0+140)))
echo "red pixels: $inside in the 130x65 box at 5,75, $around above and below it"
((inside >= 130 * 65 * 9 / 10 && around < 40)) ||
  kt_fail "the picture is not drawn at 130 x 65 at (5, 75) of the frame"

xdotool key Return
kt_wait_until 30 sh -c '[ -z "$(xdotool search --onlyvisible --name "^请选择文件\$" 2>/dev/null)" ]' ||
  kt_fail "the dialog did not close on Return"
kt_wait_until 30 sh -c "[ \"\$(\"\$0\" reg query '$KT_PRODUCT_KEY' /v TavioClips 2>/dev/null | tr -d '\r' | awk '\$1 == \"TavioClips\" { print \$3 }')\" = '$wide' ]" "$KT_WINE" ||
  kt_fail "TavioClips reads '$(clips)'"
back_home() { [[ "$(frame_place)" == "parent Dialog Items |"*"| visible 0 |"* ]]; }
kt_wait_until 20 back_home || kt_fail "after the dialog the frame is: $(frame_place)"
kt_pass "frame in the dialog and back in its form, picture previewed at 130 x 65, stored: $(clips)"
