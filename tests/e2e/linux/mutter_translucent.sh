#!/usr/bin/env bash
# On mutter (GNOME's compositor, headless) with two monitors, as mutter itself draws them (its
# screen cast): during a rest a red full-screen terminal on the primary monitor shows through
# the rest screen, dimmed by its black at 210 of 255, and mutter's background on the second
# monitor shows through the shade, dimmed as much; before it, the red shows through the
# settings panel, opened by Alt and "+" during work and closed by Esc, at its 245 of 255. All
# three are X windows, whose opacity mutter ignores when it was set before the map.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
source "$(dirname "$0")/../lib/mutter_session.sh"
kt_mutter_start 1024x768 800x600
kt_mutter_cast_start primary Meta-0
kt_mutter_cast_start second Meta-1

kt_spawn foot --fullscreen -o colors.background=ff0000 -e sleep 100000
primary_pixel() { kt_mutter_shot primary "$KT_TMP/primary.png" && kt_pixel "$KT_TMP/primary.png" "$1" "$2"; }
second_pixel() { kt_mutter_shot second "$KT_TMP/second.png" && kt_pixel "$KT_TMP/second.png" "$1" "$2"; }
# r,g,b each within a range: red_between LOW HIGH PIXEL, the green and blue below 12.
red_between() {
  local r g b
  IFS=, read -r r g b <<<"$3"
  ((r >= $1 && r <= $2 && g < 12 && b < 12))
}
bright_red() { red_between 200 255 "$(primary_pixel 20 300)"; }
kt_wait_until 20 bright_red || kt_mutter_fail "the terminal's red does not show: $(primary_pixel 20 300)"
# The second monitor shows mutter's own background, which must not be black for the shade's
# check to mean anything; under black at 210 of 255 each channel keeps 45 of 255 of itself.
IFS=, read -r bg_r bg_g bg_b <<<"$(second_pixel 400 300)"
((bg_r + bg_g + bg_b >= 90)) || kt_mutter_fail "the second monitor is nearly black: $bg_r,$bg_g,$bg_b"
dimmed_background() {
  local r g b
  IFS=, read -r r g b <<<"$(second_pixel 400 300)"
  local want channel got
  for channel in r g b; do
    want=bg_$channel got=$channel
    ((${!got} * 255 >= ${!want} * 45 - 4 * 255 && ${!got} * 255 <= ${!want} * 45 + 4 * 255)) || return 1
  done
}

kt_store_settings 8 15
kt_spawn "$KT_PROGRAM"
program=$KT_LAST_PID
autostart=$XDG_CONFIG_HOME/autostart
kt_wait_until 20 sh -c "[ -n \"\$(grep -l '^Exec=' '$autostart'/*.desktop 2>/dev/null)\" ]" ||
  kt_mutter_fail "no autostart entry after the start"
# The keys go through XWayland, to the program's watch on every X key.
xdotool keydown alt key KP_Add keyup alt
kt_wait_until 5 kt_rest_shown || kt_mutter_fail "Alt + keypad \"+\" did not open the panel"
# Black at 245 of 255 over the red: about 10, not the 0 of a solid window. mutter fades a new
# window in, so the value comes after a moment.
faint_red() { red_between 5 20 "$(primary_pixel 20 300)"; }
kt_wait_until 10 faint_red ||
  kt_mutter_fail "the red does not show through the panel's form: $(primary_pixel 20 300)"
sleep 2
faint_red || kt_mutter_fail "the panel's form turned solid: $(primary_pixel 20 300)"
xdotool key Escape
kt_wait_until 5 kt_rest_hidden || kt_mutter_fail "Esc did not close the panel"

# The same form maps again for the rest, and its opacity has to be written again.
kt_wait_until 30 kt_rest_shown || kt_mutter_fail "no rest screen within 30 s"
# The rest screen's black at the left edge, over the red: about 45.
dimmed_red() { red_between 30 60 "$(primary_pixel 20 300)"; }
kt_wait_until 10 dimmed_red ||
  kt_mutter_fail "the red does not show through the rest screen: $(primary_pixel 20 300)"
kt_wait_until 10 dimmed_background ||
  kt_mutter_fail "the background does not show through the shade: $(second_pixel 400 300), was $bg_r,$bg_g,$bg_b"
# Once the fade is over it stays so.
sleep 2
dimmed_red || kt_mutter_fail "the rest screen turned solid: $(primary_pixel 20 300)"
dimmed_background || kt_mutter_fail "the shade turned solid: $(second_pixel 400 300)"
kt_rest_shown || kt_mutter_fail "the rest ended before the checks were done"
kt_wait_until 30 kt_rest_hidden || kt_mutter_fail "the rest screen stayed up"
kt_wait_until 10 bright_red || kt_mutter_fail "the red did not come back after the rest: $(primary_pixel 20 300)"
kt_alive "$program" || kt_mutter_fail "the program ended"
kt_pass "the panel's form, the rest screen and the shade showed what lies beneath them on mutter"
