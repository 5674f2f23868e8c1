#!/usr/bin/env bash
# The settings panel of the Windows program under Wine. Wine's keyboard hook sees only keys
# typed into a Wine window, so the keys go to a small window of the suite. Alt with keypad
# "+" or with "=" opens the panel on release, "+" alone does not; the 60-minute option stores
# 3600; Esc closes the panel and writes the product values; one click on the quit icon does
# nothing, a double click ends the program and removes its Run value. A wake code digit
# changed on the panel is stored and ends the rest of the next start. The natural-breaks switch
# shows the setting on, and each click stores the other value at once and shows it.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/wine_rest_screen.sh"
source "$(dirname "$0")/../lib/wake_code.sh"
KT_CLICK_PAUSE=0.7  # past Windows' double-click time
kt_session_start 1024x768
kt_wine_start
kt_wine_set_dword BusyExpired 5400
kt_wine_set_dword RestExpired 600

run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
run_value() {
  "$KT_WINE" reg query "$run_key" /v "Korvel Tavio" 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *Korvel Tavio *REG_SZ *//p'
}
product_text() {
  "$KT_WINE" reg query "$KT_PRODUCT_KEY" /v "$1" 2>/dev/null | tr -d '\r' |
    awk -v name="$1" '$1 == name && $2 == "REG_SZ" { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'
}
program_running() { [[ -n "$(kt_wine_pids "$(basename "$KT_PROGRAM")")" ]]; }
program_gone() { ! program_running; }

face_x=$((1024 - 378)) face_y=$((768 - 378))
at() { echo $((face_x + $1)) $((face_y + $2)); }
at_x() { echo $((face_x + $1)); }
at_y() { echo $((face_y + $1)); }
click_at() { xdotool mousemove "$(at_x "$1")" "$(at_y "$2")" click 1; }
# The panel is open once the form shows at the panel's opacity: the program shows the form
# first and sets that opacity as the last step of opening the panel, so for a moment the window
# shows at the rest screen's (seen on a busy machine: 3537031890).
panel_opacity() { xprop -id "$(kt_wine_rest_window)" _NET_WM_WINDOW_OPACITY 2>/dev/null | sed -n 's/.*= //p'; }
panel_open() { kt_wine_rest_shown && [[ "$(panel_opacity)" == 4126537205 ]]; }

kt_spawn "$KT_WINE" "$KT_PROGRAM"
kt_wait_until 60 sh -c "'$KT_WINE' reg query '$run_key' /v 'Korvel Tavio' >/dev/null 2>&1" ||
  kt_fail "no Run value after the start"
[[ "$(run_value)" == \"*KorvelTavio.exe\" ]] || kt_fail "the Run value reads '$(run_value)'"
kt_spawn "$KT_WINE" "$KT_BUILD_DIR/tests/e2e/tools/kt_key_target.exe"
kt_wait_until 30 sh -c "xdotool search --onlyvisible --name '^kt-key-target\$' >/dev/null" ||
  kt_fail "no key target window"
target=$(xdotool search --onlyvisible --name '^kt-key-target$' | head -1)
focus_target() { xdotool windowactivate --sync "$target" >/dev/null 2>&1; sleep 0.3; }
kt_wine_rest_hidden || kt_fail "the form shows during work"

focus_target
xdotool key KP_Add
sleep 1.5
kt_wine_rest_hidden || kt_fail "\"+\" without Alt opened the panel"
xdotool keydown alt key KP_Add keyup alt
kt_wait_until 10 kt_wine_rest_shown || kt_fail "Alt + keypad \"+\" did not open the panel"
kt_wait_until 5 panel_open || kt_fail "opacity reads '$(panel_opacity)', not 245/255 (4126537205)"
window=$(kt_wine_rest_window)
kt_wine_ready_for_clicks "$window"

click_at 77 157
kt_wait_until 10 sh -c "[ \"\$('$KT_WINE' reg query '$KT_PRODUCT_KEY' /v BusyExpired 2>/dev/null | tr -d '\r' | awk '\$1 == \"BusyExpired\" { print \$3 }')\" = 0xe10 ]" ||
  kt_fail "the 60-minute option did not store 3600 (BusyExpired is $(kt_wine_get_dword BusyExpired))"

click_at 300 250
xdotool key Escape
kt_wait_until 10 kt_wine_rest_hidden || kt_fail "Esc did not close the panel"
kt_wait_until 10 sh -c "'$KT_WINE' reg query '$KT_PRODUCT_KEY' /v Website >/dev/null 2>&1" ||
  kt_fail "Esc wrote no Website"
[[ "$(product_text Website)" == https://tavio.example.com/ ]] ||
  kt_fail "Website reads '$(product_text Website)'"
[[ "$(product_text Updated)" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] ||
  kt_fail "Updated reads '$(product_text Updated)'"
[[ -n "$(product_text Author)" ]] || kt_fail "no Author"

focus_target
xdotool keydown alt key equal keyup alt
kt_wait_until 10 panel_open || kt_fail "Alt + \"=\" did not open the panel"
kt_wine_ready_for_clicks "$(kt_wine_rest_window)"

# The first code digit: 0 becomes 1, so the default code 021 becomes 121.
[[ -z "$(product_text WakeCode)" ]] || kt_fail "a wake code was stored before any change"
click_at 120 317
kt_wait_until 10 sh -c "'$KT_WINE' reg query '$KT_PRODUCT_KEY' /v WakeCode 2>/dev/null | grep -q 121" ||
  kt_fail "the digit click stored '$(product_text WakeCode)', not 121"
sleep 0.7

# The natural-breaks switch beside the list icon: on while nothing is stored; each click stores
# the other value and the icon follows. Clicks 8 pixels apart are two clicks, not a double one.
switch_png() { echo "$KT_SOURCE_DIR/assets/png/cfNaturalBreaks$1.png"; }
switch_shows() {
  kt_shot "$KT_TMP/switch.png"
  kt_picture_shown "$KT_TMP/switch.png" "$(switch_png "$1")" "$(at_x 40)" "$(at_y 336)" 2>/dev/null &&
    ! kt_picture_shown "$KT_TMP/switch.png" "$(switch_png $((1 - $1)))" "$(at_x 40)" "$(at_y 336)" 2>/dev/null
}
natural_breaks_stored() { [[ "$(kt_wine_get_dword NaturalBreaks)" == "$1" ]]; }
[[ -z "$(kt_wine_get_dword NaturalBreaks)" ]] || kt_fail "NaturalBreaks was stored before any click"
kt_wait_until 10 switch_shows 1 || kt_fail "the switch does not show natural breaks on"
for step in "44 340 0" "52 348 1"; do
  read -r x y value <<<"$step"
  click_at "$x" "$y"
  kt_wait_until 10 natural_breaks_stored "$value" ||
    kt_fail "the switch stored NaturalBreaks '$(kt_wine_get_dword NaturalBreaks)', not $value"
  kt_wait_until 10 switch_shows "$value" || kt_fail "the switch does not show NaturalBreaks $value"
done
sleep 0.7

click_at 344 344
sleep 1.5
program_running || kt_fail "a single click on the quit icon ended the program"
[[ -n "$(run_value)" ]] || kt_fail "a single click removed the Run value"
xdotool mousemove "$(at_x 344)" "$(at_y 344)" click --repeat 2 --delay 80 1
kt_wait_until 20 program_gone || kt_fail "the double click did not end the program (Run value '$(run_value)')"
[[ -z "$(run_value)" ]] || kt_fail "the Run value is still there after quitting"

# The next start, with 2 s of work: the code set on the panel ends the rest.
kt_wine_set_dword BusyExpired 2
kt_spawn "$KT_WINE" "$KT_PROGRAM"
kt_wait_until 60 kt_wine_rest_stays || kt_fail "no rest after the restart with 2 s of work"
kt_wine_ready_for_clicks "$(kt_wine_rest_window)"
kt_enter_code 121
kt_click_tick
kt_wait_until 10 kt_wine_rest_hidden || kt_fail "the code set on the panel did not end the rest"
kt_pass "panel opened by both shortcuts at 245/255, 3600 stored, closed by Esc with its writes, code 121 stored and accepted, NaturalBreaks switched off and on, quit by double click"
