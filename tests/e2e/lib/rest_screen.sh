# Helpers for the Linux program's rest-screen cases: its stored settings, its window, and its
# tip as its painter draws it. Source after session.sh and screen.sh.

KT_SETTINGS_KEY='HKEY_CURRENT_USER\Software\Korvel Software\Korvel-Tavio'

# kt_store_settings BUSY_SECONDS REST_SECONDS [CLIPS]: the hive a user would have written.
kt_store_settings() {
  local hive=$XDG_CONFIG_HOME/korvel-tavio
  mkdir -p "$hive"
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[%s]\r\n' "$KT_SETTINGS_KEY"
    printf '"BusyExpired"=dword:%08x\r\n"RestExpired"=dword:%08x\r\n' "$1" "$2"
    [[ -n "${3:-}" ]] && printf '"TavioClips"="%s"\r\n' "$3"
  } >"$hive/hkcu.reg"
  chmod 600 "$hive/hkcu.reg"
}

# kt_hive_dword NAME: the number stored under the program's key, in decimal.
kt_hive_dword() {
  local hex
  hex=$(tr -d '\r' <"$XDG_CONFIG_HOME/korvel-tavio/hkcu.reg" |
        sed -n "s/^\"$1\"=dword:\([0-9a-fA-F]*\)$/\1/p" | tail -1)
  [[ -n "$hex" ]] && echo $((16#$hex))
}

# The program's visible form window, if one is mapped. Its message boxes share the form's
# class but are transient for it: one that comes up as the form goes is no rest screen; nor
# is the notice before a rest, a notification window.
kt_rest_window() {
  local window
  for window in $(xdotool search --onlyvisible --classname korvel-tavio 2>/dev/null); do
    xprop -id "$window" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id' && continue
    xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q NOTIFICATION && continue
    echo "$window"
    return
  done
}
kt_rest_shown() { [[ -n "$(kt_rest_window)" ]]; }

# The notice before a rest, if it shows.
kt_notice_window() {
  local window
  for window in $(xdotool search --onlyvisible --classname korvel-tavio 2>/dev/null); do
    xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q NOTIFICATION || continue
    echo "$window"
    return
  done
}
kt_notice_shown() { [[ -n "$(kt_notice_window)" ]]; }
kt_rest_hidden() { [[ -z "$(kt_rest_window)" ]]; }

# The program's message box ("Korvel Tavio", the product's name as its title), if one shows.
kt_message_box() {
  xdotool search --onlyvisible --name '^Korvel Tavio$' 2>/dev/null | head -1
}
kt_message_box_shown() { [[ -n "$(kt_message_box)" ]]; }
kt_message_box_gone() { [[ -z "$(kt_message_box)" ]]; }

# kt_tip_matches SHOT SCALE FORM_WIDTH TOP TEXT: the tip in the screenshot is TEXT, drawn as
# the program's painter draws it, centred at TOP (form pixels). Prints the differing pixels.
kt_tip_matches() { kt_line_matches "$1" "$2" "$3" "$4" "128 128 255" "$5"; }

# kt_hold_line_matches SHOT SCALE FORM_WIDTH TIP_TOP TEXT: the line of a rest that does not
# hold typing, above the tip at TIP_TOP, is TEXT.
kt_hold_line_matches() { kt_line_matches "$1" "$2" "$3" "$(($4 - 28))" "255 255 0" "$5"; }

# kt_line_matches SHOT SCALE FORM_WIDTH TOP "R G B" TEXT: a line of the rest screen in the
# tip's face and the colour given is TEXT, centred at TOP.
kt_line_matches() {
  local shot=$1 scale=$2 form_width=$3 top=$4 colour=$5 text=$6
  local dir=$KT_TMP/tip
  mkdir -p "$dir"
  # shellcheck disable=SC2086  # $colour is three arguments
  "$KT_TEXT_PROBE" "$dir/probe.png" "$scale" "$form_width" "$top" 11.25 $colour "$text" \
    >"$dir/probe.txt" || return 1
  local band_top band_height width
  band_top=$(awk -v t="$top" -v s="$scale" 'BEGIN { print int((t - 4) * s) }')
  band_height=$(awk -v s="$scale" 'BEGIN { print int(30 * s) }')
  width=$(identify -format '%w' "$dir/probe.png")
  convert "$shot" -crop "${width}x${band_height}+0+${band_top}" +repage "$dir/shot-band.png"
  convert "$dir/probe.png" -crop "${width}x${band_height}+0+${band_top}" +repage \
    "$dir/probe-band.png"
  local differing
  differing=$(compare -metric AE -fuzz 12% "$dir/shot-band.png" "$dir/probe-band.png" null: 2>&1)
  echo "tip: probe $(cat "$dir/probe.txt"), differing pixels $differing"
  [[ "$differing" =~ ^[0-9]+$ ]] && ((differing <= 8))
}
