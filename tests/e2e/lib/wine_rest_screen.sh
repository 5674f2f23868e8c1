# Helpers for the Windows program's rest-screen cases under Wine: its registry values, its
# windows, and its tip as its painter draws it. Source after session.sh and screen.sh, then
# call kt_session_start and kt_wine_start.

KT_PRODUCT_KEY='HKCU\Software\Korvel Software\Korvel-Tavio'
KT_REST_TITLE='^Korvel Bremo \(Take a break'

kt_wine_set_dword() { kt_wine_store "$1" REG_DWORD "$2"; }
kt_wine_set_text() { kt_wine_store "$1" REG_SZ "$2"; }

# kt_wine_store NAME TYPE DATA. Each write logs to a file of its own, Wine's errors included: the
# first Wine process of a prefix starts Wine's background processes, which inherit its output
# and write to it later (a shared log was found overwritten by them). A failed write says
# also what state the prefix's Wine was in (once seen: "ShellExecuteEx failed" for reg.exe
# itself, right after a write that worked, cause not found).
kt_wine_store() {
  local log
  log=$(mktemp "$KT_TMP/reg-$1.XXXXXX")
  WINEDEBUG=-all,err+all "$KT_WINE" reg add "$KT_PRODUCT_KEY" /v "$1" /t "$2" /d "$3" /f >"$log" 2>&1 ||
    kt_fail "could not store $1: $(tr -d '\r' <"$log"); $(kt_wine_state)"
}

# One line on the state of this case's Wine: its server's process and socket folder (Debian's
# Wine names the folder in the prefix's file "wineserver"), and the prefix's reg.exe.
kt_wine_state() {
  local folder="(none named)" system32=$WINEPREFIX/drive_c/windows/system32
  if [[ -r $WINEPREFIX/wineserver ]]; then
    folder=${TMPDIR:-/tmp}/$(cat "$WINEPREFIX/wineserver")/server-$(stat -c '%D' "$WINEPREFIX")-$(printf '%x' "$(stat -c '%i' "$WINEPREFIX")")
  fi
  echo "wineserver processes: $(kt_wine_pids wineserver | tr '\n' ' ')" \
    "server folder $folder: $(find "$folder" -mindepth 1 -printf '%f ' 2>&1)" \
    "reg.exe: $(ls -l "$system32/reg.exe" 2>&1)"
}

# Prints the stored number in decimal, or nothing when the value is missing.
kt_wine_get_dword() {
  local hex
  hex=$("$KT_WINE" reg query "$KT_PRODUCT_KEY" /v "$1" 2>/dev/null | tr -d '\r' |
    awk -v name="$1" '$1 == name && $2 == "REG_DWORD" { print $3 }')
  [[ -n "$hex" ]] && echo $((hex))
}

# The rest screen's X window while it is mapped; nothing otherwise. Wine names the window by
# its caption, which tells it from the program's other windows (they all share its class).
kt_wine_rest_window() {
  xdotool search --onlyvisible --name "$KT_REST_TITLE" 2>/dev/null | head -n 1
}
kt_wine_rest_shown() { [[ -n "$(kt_wine_rest_window)" ]]; }
kt_wine_rest_hidden() { [[ -z "$(kt_wine_rest_window)" ]]; }
# A window that comes and goes at once is no rest screen: a rest screen is one that stays
# (the poll that saw it is the one kt_wait_until stamps).
kt_wine_rest_stays() { kt_wine_rest_shown && sleep 0.5 && kt_wine_rest_shown; }

# kt_wine_ready_for_clicks WINDOW: waits until clicks on the program's full-screen WINDOW reach
# it. When such a window takes the focus, Wine may confine the pointer to it: it maps an
# input-only window over the screen and grabs the pointer for it. A click that comes while it
# does so can make Wine's grab fail (the pointer is held for the click by the window manager's
# click-to-focus grab); Wine then leaves its input-only window mapped, and the click, replayed, falls through it to
# the root window and is lost (seen under load: Wine's log showed the failed grab, and the
# first click after the panel opened did nothing). So the window gets the focus through the
# window manager (nothing changes when the program has taken it already), and the clicks wait
# until Wine has answered a ping sent after the focus came: it has handled the focus change
# by then, confinement and all (it confines only now and then, so that is not awaited).
kt_wine_ready_for_clicks() {
  local window=$1
  xdotool windowactivate --sync "$window" >/dev/null 2>&1
  kt_wait_until 10 sh -c "[ \"\$(xdotool getwindowfocus 2>/dev/null)\" = '$window' ]" ||
    kt_fail "window $window did not get the focus (it is on $(xdotool getwindowfocus 2>/dev/null))"
  python3 "$KT_SOURCE_DIR/tests/e2e/lib/wine_ping.py" "$window" 10 ||
    kt_fail "Wine did not answer a ping to window $window"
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

# kt_window_text TITLE [--dismiss]: the texts of the program's window titled TITLE (a message
# box's message), one line each; fails when no such window shows.
kt_window_text() {
  "$KT_WINE" "$KT_BUILD_DIR/tests/e2e/tools/kt_window_text.exe" "$@" 2>/dev/null | tr -d '\r'
  return "${PIPESTATUS[0]}"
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
