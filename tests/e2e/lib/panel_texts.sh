# The settings panel's texts in one language, for the cases that compare languages.
# Needs session.sh, screen.sh and rest_screen.sh.

# kt_panel_shots LANGUAGE SCALE PREFIX: starts the program with LANGUAGE (empty: none, in the
# "C" locale, today's program), opens the panel with Alt and keypad "+", and writes
# PREFIX-panel.png, then opens the picture list and writes PREFIX-list.png; the program ends.
# The stored settings say the first use is over, so no demonstration rest is in the way.
kt_panel_shots() {
  local language=$1 scale=$2 prefix=$3
  local face_x face_y
  read -r face_x face_y < <(kt_panel_face_origin "$scale")
  local environment=(-u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=C)
  [[ -z "$language" ]] || environment+=("LANGUAGE=$language")
  env "${environment[@]}" "$KT_PROGRAM" &
  local program=$!
  KT_PIDS+=("$program")
  sleep 1
  kt_rest_hidden || kt_fail "the form shows during work ($language)"
  xdotool keydown alt key KP_Add keyup alt
  kt_wait_until 10 kt_rest_shown || kt_fail "Alt + keypad \"+\" did not open the panel ($language)"
  # The face is drawn once the cfPanel picture stands in the corner.
  kt_wait_until 10 kt_panel_drawn "$scale" "$language" ||
    kt_fail "the panel's face is not drawn ($language)"
  kt_shot "$prefix-panel.png"
  kt_tool_tip_on_screen "$scale" "$language"
  # The list button at (16, 336) of the face, 16 pixels square.
  xdotool mousemove "$(awk -v o="$face_x" -v s="$scale" 'BEGIN { print int(o + 24 * s) }')" \
    "$(awk -v o="$face_y" -v s="$scale" 'BEGIN { print int(o + 344 * s) }')" click 1
  # The list's picture at (24, 64) of the face: its top rows, above the title and the file
  # list, show once it is drawn.
  convert "$KT_SOURCE_DIR/assets/png/cfList.png" -crop 320x12+0+0 +repage "$KT_TMP/list-top.png"
  list_drawn() {
    kt_shot "$prefix-list.png"
    kt_picture_shown "$prefix-list.png" "$KT_TMP/list-top.png" \
      "$(awk -v o="$face_x" -v s="$scale" 'BEGIN { print int(o + 24 * s) }')" \
      "$(awk -v o="$face_y" -v s="$scale" 'BEGIN { print int(o + 64 * s) }')" \
      "$(awk -v s="$scale" 'BEGIN { print s * 100 }')%" 0.1 2>/dev/null
  }
  kt_wait_until 10 list_drawn || kt_fail "the picture list did not open ($language)"
  kill "$program"
  local ended=1
  for _ in $(seq 100); do
    kill -0 "$program" 2>/dev/null || { ended=0; break; }
    sleep 0.1
  done
  ((ended == 0)) || kt_fail "the program ($language) ignored SIGTERM"
  wait "$program" 2>/dev/null || true
  kt_wait_until 10 kt_rest_hidden || kt_fail "the panel stayed after the program ended"
}

# kt_tool_tip_on_screen SCALE LANGUAGE: the pointer rests on the quit icon at (336, 336) of the
# face, the tipped element nearest the screen's bottom-right corner; its tip shows whole on
# the screen, though it is wider than the room right of the pointer, and leaves the pointer's
# hot spot uncovered.
kt_tool_tip_on_screen() {
  local scale=$1 language=$2 face_x face_y x y
  read -r face_x face_y < <(kt_panel_face_origin "$scale")
  x=$(awk -v o="$face_x" -v s="$scale" 'BEGIN { print int(o + 344 * s) }')
  y=$(awk -v o="$face_y" -v s="$scale" 'BEGIN { print int(o + 344 * s) }')
  xdotool mousemove "$x" "$y"
  tip_window() { xdotool search --onlyvisible --class '^tavio-tooltip$' 2>/dev/null | head -1; }
  kt_wait_until 10 sh -c "xdotool search --onlyvisible --class '^tavio-tooltip\$' >/dev/null 2>&1" ||
    kt_fail "no tool tip over the quit icon (${language:-source})"
  local geometry left top width height screen_width screen_height
  geometry=$(xwininfo -id "$(tip_window)")
  left=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$geometry")
  top=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$geometry")
  width=$(sed -n 's/^ *Width: *//p' <<<"$geometry")
  height=$(sed -n 's/^ *Height: *//p' <<<"$geometry")
  read -r screen_width screen_height < <(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p')
  echo "quit icon's tip (${language:-source}): ${width}x$height at $left,$top, pointer at $x,$y"
  ((left >= 0 && top >= 0 && left + width <= screen_width && top + height <= screen_height)) ||
    kt_fail "the quit icon's tip (${language:-source}) runs off the ${screen_width}x$screen_height screen"
  ((x < left || x >= left + width || y < top || y >= top + height)) ||
    kt_fail "the quit icon's tip (${language:-source}) covers the pointer"
}

# kt_panel_face_origin SCALE: the device pixel of the face's top-left corner, 368 form pixels
# square and 10 in from the bottom-right corner of the screen.
kt_panel_face_origin() {
  local width height
  read -r width height < <(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p')
  awk -v w="$width" -v h="$height" -v s="$1" 'BEGIN { printf "%d %d\n", w - 378 * s, h - 378 * s }'
}

# kt_panel_drawn SCALE LANGUAGE: the screen shows the language's drawing of the face.
kt_panel_drawn() {
  local scale=$1 language=$2 face_x face_y png
  read -r face_x face_y < <(kt_panel_face_origin "$scale")
  png=$KT_SOURCE_DIR/assets/png/cfPanel.png
  [[ -f "$KT_SOURCE_DIR/assets/png/$language/cfPanel.png" ]] &&
    png=$KT_SOURCE_DIR/assets/png/$language/cfPanel.png
  kt_shot "$KT_TMP/face.png"
  # The labels, markers and digits stand on the face, so only its upper half is compared.
  convert "$png" -crop 368x200+0+0 +repage "$KT_TMP/face-top.png"
  kt_picture_shown "$KT_TMP/face.png" "$KT_TMP/face-top.png" "$face_x" "$face_y" \
    "$(awk -v s="$scale" 'BEGIN { print s * 100 }')%" 0.12 2>/dev/null
}

# kt_panel_label_extent SHOT SCALE LEFT TOP WIDTH HEIGHT COLOUR: the ink of a label of that
# colour within the face's box (form pixels from the face's corner), as "LEFT RIGHT" in form
# pixels from the face's corner; "none" when nothing of the colour is there. A COLOUR of
# "on BACKGROUND" takes every pixel that differs from that flat background as ink.
kt_panel_label_extent() {
  local shot=$1 scale=$2 left=$3 top=$4 width=$5 height=$6 colour=$7
  local face_x face_y box
  read -r face_x face_y < <(kt_panel_face_origin "$scale")
  local extent=(kt_extent_of_colour) fuzz=25%
  [[ "$colour" == on\ * ]] && extent=(kt_extent_apart_from) colour=${colour#on } fuzz=2%
  box=$("${extent[@]}" "$shot" \
    "$(awk -v o="$face_x" -v l="$left" -v s="$scale" 'BEGIN { print int(o + l * s) }')" \
    "$(awk -v o="$face_y" -v t="$top" -v s="$scale" 'BEGIN { print int(o + t * s) }')" \
    "$(awk -v w="$width" -v s="$scale" 'BEGIN { print int(w * s) }')" \
    "$(awk -v h="$height" -v s="$scale" 'BEGIN { print int(h * s) }')" "$colour" "$fuzz")
  [[ "$box" == none ]] && { echo none; return; }
  local ink_width ink_left
  read -r ink_width _ ink_left _ <<<"$box"
  awk -v l="$left" -v il="$ink_left" -v iw="$ink_width" -v s="$scale" \
    'BEGIN { printf "%.1f %.1f\n", l + il / s, l + (il + iw) / s }'
}

# kt_regions_differ A B SCALE NAME LEFT TOP WIDTH HEIGHT: true when the two screenshots differ
# inside that box of the face (form pixels from its corner).
kt_regions_differ() {
  local a=$1 b=$2 scale=$3 name=$4 left=$5 top=$6 width=$7 height=$8
  local face_x face_y crop error
  read -r face_x face_y < <(kt_panel_face_origin "$scale")
  crop=$(awk -v l="$left" -v t="$top" -v w="$width" -v h="$height" -v s="$scale" -v x="$face_x" \
    -v y="$face_y" 'BEGIN { printf "%dx%d+%d+%d", w * s, h * s, x + l * s, y + t * s }')
  convert "$a" -crop "$crop" +repage "$KT_TMP/region-a.png"
  convert "$b" -crop "$crop" +repage "$KT_TMP/region-b.png"
  error=$(compare -metric RMSE "$KT_TMP/region-a.png" "$KT_TMP/region-b.png" null: 2>&1 |
    sed -n 's/.*(\(.*\)).*/\1/p')
  echo "$name: the languages differ by $error"
  [[ -n "$error" ]] && ! kt_below "$error" 0.02
}

# kt_text_width LANGUAGE TEXT POINTS: "WIDTH SLACK": how wide, in form pixels, TEXT drawn whole
# is as the Linux program draws it for LANGUAGE (empty: none, in the "C" locale; the text probe
# takes the face the program takes), and by how much its ink may be narrower: the probe's
# measure counts the side bearings of the first and last letters, up to 3 pixels each in the
# faces here. The Wine cases measure with the Windows program's painter instead.
kt_text_width() {
  local language=$1 text=$2 points=$3
  local probe_environment=(-u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=C)
  [[ -z "$language" ]] || probe_environment+=("LANGUAGE=$language")
  local measured
  read -r _ measured _ < <(env "${probe_environment[@]}" "$KT_TEXT_PROBE" "$KT_TMP/probe.png" \
    1 400 0 "$points" 0 0 0 "$text")
  echo "$measured 6"
}

# kt_label_fits LANGUAGE SHOT SCALE NAME TEXT POINTS COLOUR LEFT TOP WIDTH HEIGHT BOX_LEFT
# BOX_RIGHT (COLOUR: "R,G,B", or "on R,G,B" for a label on a flat background):
# the label's ink, looked for in that part of the face, lies inside BOX_LEFT .. BOX_RIGHT (form
# pixels) and is as wide as TEXT drawn whole (kt_text_width), so nothing of it is cut off or
# runs into what stands beside it.
kt_label_fits() {
  local language=$1 shot=$2 scale=$3 name=$4 text=$5 points=$6 colour=$7
  local left=$8 top=$9 width=${10} height=${11} box_left=${12} box_right=${13}
  local extent measured slack
  local ink_colour="rgb($colour)"
  [[ "$colour" == on\ * ]] && ink_colour="on rgb(${colour#on })"
  extent=$(kt_panel_label_extent "$shot" "$scale" "$left" "$top" "$width" "$height" "$ink_colour")
  read -r measured slack < <(kt_text_width "$language" "$text" "$points")
  echo "$name \"$text\": ink at $extent, measured $measured wide (ink up to $slack less), box $box_left .. $box_right"
  [[ "$extent" != none ]] || return 1
  local ink_left ink_right
  read -r ink_left ink_right <<<"$extent"
  # The ink stops short of the crop's edges, or it might go on beyond them.
  awk -v il="$ink_left" -v ir="$ink_right" -v l="$left" -v r="$((left + width))" \
    -v bl="$box_left" -v br="$box_right" -v m="$measured" -v sl="$slack" 'BEGIN {
      exit !(il > l + 0.5 && ir < r - 0.5 && il >= bl && ir <= br && ir - il >= m - sl && ir - il <= m + 1)
    }'
}

# kt_panel_texts_case SCALE: the panel in English against today's Chinese panel at one display
# scale: the texts and the face's words differ, and every English and Chinese label lies whole
# inside its box.
kt_panel_texts_case() {
  local scale=$1
  local catalogue=(env TEXTDOMAINDIR="$KT_BUILD_DIR/locale" LC_ALL=C.UTF-8 LANGUAGE=en gettext -d korvel-tavio)
  kt_store_settings 5400 600
  kt_panel_shots "" "$scale" "$KT_TMP/source"
  kt_panel_shots en "$scale" "$KT_TMP/en"
  local scale_name=${scale/./_}
  cp "$KT_TMP/en-panel.png" "$KT_BUILD_DIR/e2e-panel-in-english-$scale_name.png" 2>/dev/null
  cp "$KT_TMP/en-list.png" "$KT_BUILD_DIR/e2e-list-in-english-$scale_name.png" 2>/dev/null

  local region
  for region in "wake-code caption|90 276 160 22" "work caption|16 220 90 40" \
    "rest caption|290 62 76 40" "minutes caption|110 108 80 36"; do
    # shellcheck disable=SC2086  # the box's four numbers
    kt_regions_differ "$KT_TMP/source-panel.png" "$KT_TMP/en-panel.png" "$scale" \
      "${region%%|*}" ${region#*|} || kt_fail "the ${region%%|*} reads the same in English"
  done
  kt_regions_differ "$KT_TMP/source-list.png" "$KT_TMP/en-list.png" "$scale" "list title" \
    28 76 216 20 || kt_fail "the list's title reads the same in English"

  local language shot_prefix pwd_text title_text
  for language in "" en; do
    shot_prefix=$KT_TMP/${language:-source}
    pwd_text=唤醒密码 title_text="自定义展示图片 (尺寸:800x400像素)"
    if [[ $language == en ]]; then
      pwd_text=$("${catalogue[@]}" "$pwd_text") title_text=$("${catalogue[@]}" "$title_text")
    fi
    # The wake-code caption at (136, 282) above its frame (96 .. 225); the list's title at
    # (32, 80) left of the add button at 248.
    kt_label_fits "$language" "$shot_prefix-panel.png" "$scale" "wake-code caption" \
      "$pwd_text" 8.25 128,128,128 90 276 160 22 96 225 ||
      kt_fail "the wake-code caption (${language:-source}) does not fit"
    kt_label_fits "$language" "$shot_prefix-list.png" "$scale" "list title" \
      "$title_text" 9 0,0,0 28 76 219 20 32 246 ||
      kt_fail "the list's title (${language:-source}) does not fit"
  done
}
