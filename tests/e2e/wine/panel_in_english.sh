#!/usr/bin/env bash
# The Windows program's settings panel and its picture list for a user whose languages ask for
# English, against a Simplified Chinese user's: the captions, the list's title and the words of
# the face's artwork differ, every label, English or Chinese, is drawn whole inside the box it
# has, measured by the program's own painter, and the quit icon's tool tip, near the screen's
# bottom-right corner, shows whole on the screen.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/wine_rest_screen.sh"
source "$(dirname "$0")/../lib/panel_texts.sh"
kt_session_start 1024x768
kt_wine_start
# Stored settings: the first use is over, so no demonstration rest is in the way.
kt_wine_set_dword BusyExpired 5400
kt_wine_set_dword RestExpired 600

# The label drawn whole by the Windows program's painter, in the face it takes for the
# language: the width of its ink, which the label's ink on the screen must match.
kt_text_width() {
  local language=$1 text=$2 points=$3 picture=$KT_TMP/measure.bmp size width height box
  # Wine reads its arguments in the locale's encoding.
  size=$(LC_ALL=C.UTF-8 KT_WINE_LANGUAGE=${language:-zh_CN} "$KT_WINE" \
    "$KT_BUILD_DIR/tests/e2e/tools/kt_text_picture.exe" "$text" "$(kt_windows_path "$picture")" \
    "$points" 2>/dev/null | tr -d '\r')
  read -r width height <<<"$size"
  [[ -n "$height" ]] || kt_fail "could not draw \"$text\""
  box=$(kt_extent_apart_from "$picture" 0 0 "$width" "$height" "rgb(0,0,0)" 2%)
  [[ "$box" != none ]] || kt_fail "no ink in the drawing of \"$text\""
  echo "${box%% *} 1"
}

kt_spawn "$KT_WINE" "$KT_BUILD_DIR/tests/e2e/tools/kt_key_target.exe"
kt_wait_until 30 sh -c "xdotool search --onlyvisible --name '^kt-key-target\$' >/dev/null" ||
  kt_fail "no key target window"
target=$(xdotool search --onlyvisible --name '^kt-key-target$' | head -1)

read -r face_x face_y < <(kt_panel_face_origin 1)
click_at() { xdotool mousemove $((face_x + $1)) $((face_y + $2)) click "${@:3}" 1; }
panel_opacity() { xprop -id "$(kt_wine_rest_window)" _NET_WM_WINDOW_OPACITY 2>/dev/null | sed -n 's/.*= //p'; }
panel_open() { kt_wine_rest_shown && [[ "$(panel_opacity)" == 4126537205 ]]; }
program_gone() { [[ -z "$(kt_wine_pids KorvelTavio.exe)" ]]; }
convert "$KT_SOURCE_DIR/assets/png/cfList.png" -crop 320x12+0+0 +repage "$KT_TMP/list-top.png"

# tip_on_screen PREFIX: the pointer rests on the quit icon at (336, 336) of the face, the
# tipped element nearest the screen's bottom-right corner; its tip, the part of the screen that
# changes from PREFIX-panel.png, shows whole on the screen and leaves the pointer uncovered.
tip_on_screen() {
  local prefix=$1 x=$((face_x + 344)) y=$((face_y + 344)) box
  # From bare face, so the pointer moves onto the icon even where the last run quit by it.
  xdotool mousemove $((face_x + 200)) $((face_y + 250))
  sleep 0.3
  xdotool mousemove "$x" "$y"
  tip_box() {
    kt_shot "$KT_TMP/tip.png"
    # The black border keeps the box's corner where the change reaches the screen's edge.
    box=$(convert "$prefix-panel.png" "$KT_TMP/tip.png" -compose difference -composite \
      -threshold 2% -bordercolor black -border 1 -trim -format '%w %h %X %Y' info: 2>/dev/null)
    [[ -n "$box" && "$box" != "1 1 "* ]]
  }
  kt_wait_until 10 tip_box || kt_fail "no tool tip over the quit icon"
  local width height left top
  read -r width height left top <<<"$box"
  left=$((left - 1)) top=$((top - 1))
  echo "quit icon's tip: ${width}x$height at $left,$top, pointer at $x,$y"
  ((left >= 0 && top >= 0 && left + width <= 1024 && top + height <= 768)) ||
    kt_fail "the quit icon's tip runs off the screen"
  ((x < left || x >= left + width || y < top || y >= top + height)) ||
    kt_fail "the quit icon's tip covers the pointer"
}

# wine_panel_shots LANGUAGE PREFIX: starts the program for a user of LANGUAGE (empty: a
# Simplified Chinese user, today's program), opens the panel and writes PREFIX-panel.png,
# opens the picture list and writes PREFIX-list.png, then quits by the quit icon.
wine_panel_shots() {
  local language=$1 prefix=$2
  KT_WINE_LANGUAGE=${language:-zh_CN} kt_spawn "$KT_WINE" "$KT_PROGRAM"
  # Running: it registers itself to start with the session.
  kt_wait_until 60 sh -c "'$KT_WINE' reg query 'HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run' /v 'Korvel Tavio' >/dev/null 2>&1" ||
    kt_fail "the program (${language:-source}) did not start"
  kt_wine_rest_hidden || kt_fail "the form shows during work (${language:-source})"
  xdotool windowactivate --sync "$target" >/dev/null 2>&1
  sleep 0.3
  xdotool keydown alt key KP_Add keyup alt
  kt_wait_until 10 panel_open || kt_fail "Alt + keypad \"+\" did not open the panel (${language:-source})"
  kt_wait_until 10 kt_panel_drawn 1 "$language" || kt_fail "the panel's face is not drawn (${language:-source})"
  kt_shot "$prefix-panel.png"
  tip_on_screen "$prefix"
  # The list button at (16, 336) of the face; the list's top rows show at (24, 64) once drawn.
  click_at 24 344
  list_drawn() {
    kt_shot "$1"
    kt_picture_shown "$1" "$KT_TMP/list-top.png" $((face_x + 24)) $((face_y + 64)) 100% 0.1 2>/dev/null
  }
  kt_wait_until 10 list_drawn "$prefix-list.png" || kt_fail "the picture list did not open (${language:-source})"
  # The hide button at (312, 72) uncovers the quit icon at (336, 336); a double click quits.
  click_at 320 80
  kt_wait_until 10 eval '! list_drawn "$KT_TMP/hidden.png"' || kt_fail "the list did not hide (${language:-source})"
  sleep 0.7
  click_at 344 344 --repeat 2 --delay 80
  kt_wait_until 20 program_gone || kt_fail "the double click did not end the program (${language:-source})"
}

wine_panel_shots "" "$KT_TMP/source"
wine_panel_shots en "$KT_TMP/en"
cp "$KT_TMP/en-panel.png" "$KT_BUILD_DIR/e2e-wine-panel-in-english.png" 2>/dev/null
cp "$KT_TMP/en-list.png" "$KT_BUILD_DIR/e2e-wine-list-in-english.png" 2>/dev/null

for region in "wake-code caption|90 276 160 22" "work caption|16 220 90 40" \
  "rest caption|290 62 76 40" "minutes caption|110 108 80 36"; do
  # shellcheck disable=SC2086  # the box's four numbers
  kt_regions_differ "$KT_TMP/source-panel.png" "$KT_TMP/en-panel.png" 1 "${region%%|*}" \
    ${region#*|} || kt_fail "the ${region%%|*} reads the same in English"
done
kt_regions_differ "$KT_TMP/source-list.png" "$KT_TMP/en-list.png" 1 "list title" 28 76 216 20 ||
  kt_fail "the list's title reads the same in English"

catalogue=(env TEXTDOMAINDIR="$KT_BUILD_DIR/locale" LC_ALL=C.UTF-8 LANGUAGE=en gettext -d korvel-tavio)
for language in "" en; do
  shot_prefix=$KT_TMP/${language:-source}
  pwd_text=唤醒密码 title_text="自定义展示图片 (尺寸:800x400像素)"
  if [[ $language == en ]]; then
    pwd_text=$("${catalogue[@]}" "$pwd_text") title_text=$("${catalogue[@]}" "$title_text")
  fi
  # The wake-code caption at (136, 282) above its frame (96 .. 225); the list's title at
  # (32, 80) left of the add button at 248, on the list's flat grey, where GDI's antialiasing
  # leaves thin strokes far lighter than black, so all that differs from the grey is its ink.
  kt_label_fits "$language" "$shot_prefix-panel.png" 1 "wake-code caption" "$pwd_text" 8.25 \
    128,128,128 90 276 160 22 96 225 || kt_fail "the wake-code caption (${language:-source}) does not fit"
  kt_label_fits "$language" "$shot_prefix-list.png" 1 "list title" "$title_text" 9 "on 153,153,153" \
    28 76 219 20 32 246 || kt_fail "the list's title (${language:-source}) does not fit"
done
kt_pass "the Windows program's panel speaks English and its texts fit"
