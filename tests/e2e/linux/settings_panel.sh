#!/usr/bin/env bash
# The settings panel during work: Alt with keypad "+" or with "=" opens it on release (not
# "+" alone, not while held), the window then reads 245/255 opacity; its tooltips show after
# the pointer rests; the 60-minute option stores 3600 and moves the marker; the address spot
# opens the address with the desktop's default handler; Esc closes it and writes the product
# values, also pressed straight after the shortcut with no click; one click on the quit icon does nothing, a double click ends the program and
# removes its autostart entry, and the next start writes the entry back. A wake code digit
# changed on the panel is stored and ends the next rest. The natural-breaks switch shows the
# setting on, and each click stores the other value at once and shows it.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
source "$(dirname "$0")/../lib/wake_code.sh"
kt_session_start 1024x768
kt_store_settings 5400 600

# A default handler for https addresses that notes what it was given.
opened=$KT_TMP/opened.txt
mkdir -p "$XDG_DATA_HOME/applications"
cat >"$KT_TMP/note-address" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$1" >>"$opened"
SCRIPT
chmod +x "$KT_TMP/note-address"
cat >"$XDG_DATA_HOME/applications/kt-note-address.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Note address
Exec=$KT_TMP/note-address %u
MimeType=x-scheme-handler/https;
NoDisplay=true
ENTRY
printf '[Default Applications]\nx-scheme-handler/https=kt-note-address.desktop\n' \
  >"$XDG_CONFIG_HOME/mimeapps.list"

hive=$XDG_CONFIG_HOME/korvel-tavio/hkcu.reg
autostart=$XDG_CONFIG_HOME/autostart
autostart_entry() { grep -l '^Exec=' "$autostart"/*.desktop 2>/dev/null | head -1; }
hive_text() {
  tr -d '\r' <"$hive" | sed -n "/^\[HKEY_CURRENT_USER\\\\Software\\\\Korvel Software\\\\Korvel-Tavio\]/,/^\[/s/^\"$1\"=\"\(.*\)\"$/\1/p"
}

# The face: 368 pixels square, 10 pixels in from the bottom-right corner.
face_x=$((1024 - 378)) face_y=$((768 - 378))
at() { echo $((face_x + $1)) $((face_y + $2)); }
at_x() { echo $((face_x + $1)); }
at_y() { echo $((face_y + $1)); }
click_at() { xdotool mousemove "$(at_x "$1")" "$(at_y "$2")" click 1; }
# The panel is open once the form shows at the panel's opacity: the program shows the form
# first and sets that opacity as the last step of opening the panel, so for a moment the window
# shows at the rest screen's (seen on a busy machine: 3537031890).
panel_opacity() { xprop -id "$(kt_rest_window)" _NET_WM_WINDOW_OPACITY 2>/dev/null | sed -n 's/.*= //p'; }
panel_open() { kt_rest_shown && [[ "$(panel_opacity)" == 4126537205 ]]; }

kt_spawn "$KT_PROGRAM"
program=$KT_LAST_PID
kt_wait_until 20 sh -c "[ -n \"\$(grep -l '^Exec=' '$autostart'/*.desktop 2>/dev/null)\" ]" ||
  kt_fail "no autostart entry after the start"
sleep 1
kt_rest_hidden || kt_fail "the form shows during work"

xdotool key KP_Add
sleep 1
kt_rest_hidden || kt_fail "\"+\" without Alt opened the panel"

xdotool keydown alt key KP_Add keyup alt
kt_wait_until 10 kt_rest_shown || kt_fail "Alt + keypad \"+\" did not open the panel"
kt_wait_until 5 panel_open || kt_fail "opacity reads '$(panel_opacity)', not 245/255 (4126537205)"
window=$(kt_rest_window)

# The tooltip of the done button, once the pointer rests on it.
xdotool mousemove "$(at_x 286)" "$(at_y 318)"
kt_wait_until 5 sh -c '[ -n "$(xdotool search --onlyvisible --classname tavio-tooltip 2>/dev/null)" ]' ||
  kt_fail "no tooltip over the done button"
tip_shot=$KT_TMP/tooltip.png
kt_shot "$tip_shot"
tip=$(xdotool search --onlyvisible --classname tavio-tooltip | head -1)
eval "$(xdotool getwindowgeometry --shell "$tip")"
[[ "$(kt_pixel "$tip_shot" $((X + 2)) $((Y + 2)))" == 255,255,225 ]] ||
  kt_fail "the tooltip is not drawn at $X,$Y"
xdotool mousemove "$(at_x 300)" "$(at_y 250)"
kt_wait_until 5 sh -c '[ -z "$(xdotool search --onlyvisible --classname tavio-tooltip 2>/dev/null)" ]' ||
  kt_fail "the tooltip stayed after the pointer left the button"

# The work marker stands on 90 minutes; the 60-minute option moves it and stores 3600.
yellow_in() { convert "$1" -crop "87x81+$2+$3" -depth 8 txt:- | grep -c '(255,210,31)' || true; }
before=$KT_TMP/before.png
kt_shot "$before"
read -r x90 y90 < <(at 192 182)
read -r x60 y60 < <(at 45 115)
click_at 77 157
kt_wait_until 5 sh -c "[ \"\$(tr -d '\r' <'$hive' | grep -c '\"BusyExpired\"=dword:00000e10')\" = 1 ]" ||
  kt_fail "the 60-minute option did not store 3600 (BusyExpired is $(kt_hive_dword BusyExpired))"
sleep 0.5
after=$KT_TMP/after.png
kt_shot "$after"
ring_90_before=$(yellow_in "$before" "$x90" "$y90") ring_60_before=$(yellow_in "$before" "$x60" "$y60")
ring_90_after=$(yellow_in "$after" "$x90" "$y90") ring_60_after=$(yellow_in "$after" "$x60" "$y60")
echo "marker pixels: at 90 $ring_90_before -> $ring_90_after, at 60 $ring_60_before -> $ring_60_after"
((ring_90_before > 100 && ring_60_after > 100 && ring_90_after < 20 && ring_60_before < 20)) ||
  kt_fail "the marker did not move from 90 to 60 minutes"

# The address spot opens the pictured address; the panel stays.
xdotool mousemove "$(at_x 276)" "$(at_y 32)" click --repeat 2 --delay 80 1
kt_wait_until 10 grep -qx 'https://tavio.example.com/' "$opened" ||
  kt_fail "the address was not handed to the default handler"
kt_rest_shown || kt_fail "the panel closed on opening the address"

# Esc, with the form focused as a click gives it the focus.
[[ -z "$(hive_text Updated)" ]] || kt_fail "Updated was written before the panel closed"
click_at 300 250
xdotool windowfocus "$window" 2>/dev/null
xdotool key Escape
kt_wait_until 10 kt_rest_hidden || kt_fail "Esc did not close the panel"
# The three values are written one after another, each in a write of its own.
website_written() { [[ -n "$(hive_text Website)" ]]; }
kt_wait_until 5 website_written || kt_fail "Esc wrote no Website"
[[ "$(hive_text Updated)" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] || kt_fail "Updated reads '$(hive_text Updated)'"
[[ -n "$(hive_text Author)" ]] || kt_fail "no Author"
[[ "$(hive_text Website)" == https://tavio.example.com/ ]] || kt_fail "Website reads '$(hive_text Website)'"

# Alt + "=" held does nothing until it is released.
xdotool keydown alt keydown equal
sleep 1
kt_rest_hidden || { xdotool keyup equal keyup alt; kt_fail "Alt + \"=\" opened the panel before the release"; }
xdotool keyup equal keyup alt
kt_wait_until 10 panel_open || kt_fail "Alt + \"=\" did not open the panel"

# The shortcut's panel has the keyboard: Esc closes it with no click first.
xdotool key Escape
kt_wait_until 10 kt_rest_hidden || kt_fail "Esc right after the shortcut did not close the panel"
xdotool keydown alt key equal keyup alt
kt_wait_until 10 panel_open || kt_fail "Alt + \"=\" did not open the panel again"

# The first code digit: 0 becomes 1, so the default code 021 becomes 121.
[[ -z "$(hive_text WakeCode)" ]] || kt_fail "a wake code was stored before any change"
click_at 120 317
kt_wait_until 5 sh -c "grep -q '\"WakeCode\"=\"121\"' '$hive'" ||
  kt_fail "the digit click stored '$(hive_text WakeCode)', not 121"

# The natural-breaks switch beside the list icon: on while nothing is stored; each click stores
# the other value and the icon follows. Clicks 8 pixels apart are two clicks, not a double one.
switch_png() { echo "$KT_SOURCE_DIR/assets/png/cfNaturalBreaks$1.png"; }
switch_shows() {
  kt_shot "$KT_TMP/switch.png"
  kt_picture_shown "$KT_TMP/switch.png" "$(switch_png "$1")" "$(at_x 40)" "$(at_y 336)" 2>/dev/null &&
    ! kt_picture_shown "$KT_TMP/switch.png" "$(switch_png $((1 - $1)))" "$(at_x 40)" "$(at_y 336)" 2>/dev/null
}
natural_breaks_stored() { [[ "$(kt_hive_dword NaturalBreaks)" == "$1" ]]; }
[[ -z "$(kt_hive_dword NaturalBreaks)" ]] || kt_fail "NaturalBreaks was stored before any click"
kt_wait_until 5 switch_shows 1 || kt_fail "the switch does not show natural breaks on"
for step in "44 340 0" "52 348 1"; do
  read -r x y value <<<"$step"
  click_at "$x" "$y"
  kt_wait_until 5 natural_breaks_stored "$value" ||
    kt_fail "the switch stored NaturalBreaks '$(kt_hive_dword NaturalBreaks)', not $value"
  kt_wait_until 5 switch_shows "$value" || kt_fail "the switch does not show NaturalBreaks $value"
done

# Quitting: a single click does nothing, a double click ends the program and its log-on start.
entry=$(autostart_entry)
desktop-file-validate "$entry" || kt_fail "the autostart entry is not a valid desktop entry"
click_at 344 344
sleep 1
kt_alive "$program" || kt_fail "a single click on the quit icon ended the program"
[[ -f "$entry" ]] || kt_fail "a single click removed the autostart entry"
xdotool mousemove "$(at_x 344)" "$(at_y 344)" click --repeat 2 --delay 80 1
kt_wait_until 10 sh -c "! kill -0 $program 2>/dev/null" || kt_fail "the double click did not end the program"
[[ ! -e "$entry" ]] || kt_fail "the autostart entry is still there after quitting"

# The next start, with 2 s of work: the entry comes back, and the code set on the panel ends
# the rest.
sed -i 's/^\("BusyExpired"=dword:\)[0-9a-fA-F]*/\100000002/' "$hive"
kt_spawn "$KT_PROGRAM"
kt_wait_until 20 sh -c "[ -e '$entry' ]" || kt_fail "the next start did not write the autostart entry back"
kt_wait_until 30 kt_rest_shown || kt_fail "no rest after the restart with 2 s of work"
sleep 0.5
kt_enter_code 121
xdotool mousemove $((KT_TICK_X + 16)) $((KT_ROW_Y + 16)) click 1
kt_wait_until 5 kt_rest_hidden || kt_fail "the code set on the panel did not end the rest"
kt_pass "panel opened by both shortcuts at 245/255, 3600 stored, address opened, closed by Esc, NaturalBreaks switched off and on, quit by double click"
