# Helpers for the Windows program's rest-screen cases under Wine: its registry values, its
# window, and what its screenshots show. Source after session.sh, then call kt_session_start
# and kt_wine_start.

KT_PRODUCT_KEY='HKCU\Software\Korvel Software\Korvel-Tavio'
KT_REST_TITLE='^Korvel Bremo \(Take a break'

kt_now() {
  echo "$EPOCHREALTIME"
}

# kt_elapsed FROM TO: seconds between two kt_now stamps, to the millisecond.
kt_elapsed() {
  awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'
}

# kt_at_least VALUE BOUND: true when VALUE >= BOUND (decimals allowed).
kt_at_least() {
  awk -v v="$1" -v b="$2" 'BEGIN { exit !(v >= b) }'
}

kt_wine_set_dword() {
  "$KT_WINE" reg add "$KT_PRODUCT_KEY" /v "$1" /t REG_DWORD /d "$2" /f >"$KT_TMP/reg.log" 2>&1 ||
    kt_fail "could not store $1: $(cat "$KT_TMP/reg.log")"
}

kt_wine_set_text() {
  "$KT_WINE" reg add "$KT_PRODUCT_KEY" /v "$1" /t REG_SZ /d "$2" /f >"$KT_TMP/reg.log" 2>&1 ||
    kt_fail "could not store $1: $(cat "$KT_TMP/reg.log")"
}

# Prints the stored number in decimal, or nothing when the value is missing.
kt_wine_get_dword() {
  local hex
  hex=$("$KT_WINE" reg query "$KT_PRODUCT_KEY" /v "$1" 2>/dev/null | tr -d '\r' |
    awk -v name="$1" '$1 == name && $2 == "REG_DWORD" { print $3 }')
  [[ -n "$hex" ]] && echo $((hex))
}

# The rest screen's X window while it is mapped; nothing otherwise.
kt_rest_window() {
  xdotool search --onlyvisible --name "$KT_REST_TITLE" 2>/dev/null | head -n 1
}

kt_rest_shown() {
  [[ -n "$(kt_rest_window)" ]]
}

kt_rest_hidden() {
  [[ -z "$(kt_rest_window)" ]]
}

# kt_wait_for_change SECONDS shown|hidden: polls until the rest screen is in that state and
# sets KT_BEFORE (the last poll that still saw the other state) and KT_AFTER (the first that
# saw this one), so that the change lies between them.
# shellcheck disable=SC2034  # KT_BEFORE and KT_AFTER are read by the cases
kt_wait_for_change() {
  local limit=$1 want=$2
  local deadline=$((SECONDS + limit))
  KT_BEFORE=$(kt_now)
  while true; do
    local stamp
    stamp=$(kt_now)
    if { [[ $want == shown ]] && kt_rest_shown; } || { [[ $want == hidden ]] && kt_rest_hidden; }; then
      # A window that comes and goes at once is no rest screen: a rest screen is one that
      # stays.
      if [[ $want == hidden ]] || { sleep 0.5 && kt_rest_shown; }; then
        KT_AFTER=$stamp
        return 0
      fi
    fi
    KT_BEFORE=$stamp
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# The rest screen covers the whole screen, stays above and has no task-bar entry.
kt_check_rest_window() {
  local id=$1 width=$2 height=$3
  local geometry state
  [[ -n "$id" ]] || kt_fail "the rest screen is not mapped"
  geometry=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x "," y "," w "x" h }')
  [[ $geometry == "0,0,${width}x${height}" ]] ||
    kt_fail "the rest screen covers $geometry, not the ${width}x${height} screen"
  # The window is mapped first and made topmost right after: the window manager may show the
  # state a moment later.
  kt_wait_until 5 sh -c "xprop -id $id _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE" ||
    kt_fail "the rest screen is not kept above: $(xprop -id "$id" _NET_WM_STATE)"
  state=$(xprop -id "$id" _NET_WM_STATE)
  [[ $state == *_NET_WM_STATE_SKIP_TASKBAR* ]] || kt_fail "the rest screen is on the task bar: $state"
}

kt_screenshot() {
  import -window root "$1" 2>/dev/null || kt_fail "no screenshot"
}

# kt_extent_of_colour SHOT X Y W H COLOUR FUZZ: the bounding box of the pixels near COLOUR
# inside the crop, as "WIDTH HEIGHT LEFT TOP" relative to the crop; "none" when there are none.
kt_extent_of_colour() {
  local shot=$1 x=$2 y=$3 w=$4 h=$5 colour=$6 fuzz=$7
  local box
  # The black border gives -trim a background even where the colour reaches the crop's edge.
  box=$(convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -fuzz "$fuzz" -fill white \
    -opaque "$colour" -fill black +opaque white -bordercolor black -border 1 -trim \
    -format '%w %h %X %Y' info: 2>/dev/null)
  local width height left top
  read -r width height left top <<<"$box"
  if [[ -z "$box" || -z "$top" ]] || ((left < 1 || top < 1)); then
    echo none
  else
    echo "$width $height $((left - 1)) $((top - 1))"
  fi
}

# kt_picture_shown SHOT PNG X Y [SCALE% [LIMIT]]: true when the screenshot shows the built-in
# picture PNG (composed over the black form, scaled by SCALE, 100% by default) with its
# top-left corner at device pixel (X, Y): their RMS difference, 0 to 1, is below LIMIT (0.05).
kt_picture_shown() {
  local shot=$1 png=$2 x=$3 y=$4 scale=${5:-100%} limit=${6:-0.05}
  local size reference crop error
  reference=$KT_TMP/reference-$(basename "$png")
  crop=$KT_TMP/crop-$(basename "$png")
  convert "$png" -background black -flatten -resize "$scale" "$reference"
  size=$(identify -format '%wx%h' "$reference")
  convert "$shot" -crop "${size}+${x}+${y}" +repage "$crop"
  error=$(compare -metric RMSE "$reference" "$crop" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p')
  echo "picture $(basename "$png") at $x,$y differs by $error" >&2
  [[ -n "$error" ]] && awk -v e="$error" -v l="$limit" 'BEGIN { exit !(e < l) }'
}

# kt_window_text TITLE [--dismiss]: the texts of the program's window titled TITLE (a message
# box's message), one line each; fails when no such window shows.
kt_window_text() {
  "$KT_WINE" "$KT_BUILD_DIR/tests/e2e/tools/kt_window_text.exe" "$@" 2>/dev/null | tr -d '\r'
  return "${PIPESTATUS[0]}"
}

# kt_windows_path PATH: the Unix path as Wine's Z: drive names it.
kt_windows_path() {
  echo "Z:${1//\//\\}"
}

# kt_tip_shown SHOT TEXT: true when the screenshot shows TEXT as the tip draws it (the
# program's own painter renders the expected picture), centred, with its top at y = 123.
kt_tip_shown() {
  local shot=$1 text=$2
  local expected=$KT_TMP/tip-expected.bmp band=$KT_TMP/tip-band.png
  local size width result error x y
  # Wine reads its arguments in the locale's encoding.
  size=$(LC_ALL=C.UTF-8 "$KT_WINE" "$KT_BUILD_DIR/tests/e2e/tools/kt_text_picture.exe" "$text" \
    "$(kt_windows_path "$expected")" 2>/dev/null | tr -d '\r')
  [[ -s $expected ]] || kt_fail "could not draw the expected tip"
  read -r width _ <<<"$size"
  convert "$shot" -crop 1024x36+0+110 +repage "$band"
  result=$(compare -metric RMSE -subimage-search "$band" "$expected" null: 2>&1)
  error=$(echo "$result" | sed -n 's/.*(\(.*\)).*/\1/p')
  x=$(echo "$result" | sed -n 's/.*@ \([0-9]*\),\([0-9]*\).*/\1/p')
  y=$(echo "$result" | sed -n 's/.*@ \([0-9]*\),\([0-9]*\).*/\2/p')
  echo "tip \"$text\" ($width px) found at $x,$((y + 110)), difference $error" >&2
  [[ -n "$error" && -n "$x" ]] || return 1
  awk -v e="$error" 'BEGIN { exit !(e < 0.02) }' || return 1
  local centre=$((x + width / 2 - 512))
  ((centre >= -1 && centre <= 1 && y + 110 == 123))
}
