#!/usr/bin/env bash
# On sway with two outputs, a rest puts the rest screen's overlay on the first (the primary
# monitor's, even with the focus on the second) and a translucent black shade on the other
# (both over sway's red background); after the rest both are gone.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
source "$(dirname "$0")/../lib/sway_session.sh"
KT_SWAY_OUTPUTS=2 kt_sway_start 1024x768 "output HEADLESS-2 resolution 800x600 position 1024 0" \
  "output * bg #ff0000 solid_color"
program_copy=$(kt_user_copy "$KT_PROGRAM") || kt_fail "cannot copy the program"
kt_as_user mkdir -p "$XDG_CONFIG_HOME"
kt_store_settings 3 12
chown -R "$KT_SWAY_UID:$KT_SWAY_GID" "$XDG_CONFIG_HOME"

shot=$KT_TMP/shot.png
pixel() { kt_sway_shot "$shot" && kt_pixel "$shot" "$1" "$2"; }
# sway's red, dimmed to about 45 by black at 210 of 255, or not.
dimmed_red() {
  local r g b
  IFS=, read -r r g b <<<"$1"
  ((r >= 30 && r <= 60 && g <= 10 && b <= 10))
}
bright_red() {
  local r g b
  IFS=, read -r r g b <<<"$1"
  ((r >= 200 && g <= 40 && b <= 40))
}
both_red() { bright_red "$(pixel 1021 300)" && bright_red "$(pixel 1500 300)"; }
kt_wait_until 20 both_red || kt_fail "the outputs do not show sway's red: $(pixel 1021 300)"

# The focus on the second output: the rest screen goes on the first all the same, the
# primary monitor's, which the shades leave free.
kt_swaymsg focus output HEADLESS-2 >/dev/null
kt_spawn kt_as_user "$program_copy"
program=$KT_LAST_PID
rest_up() { dimmed_red "$(pixel 1021 300)"; }
kt_wait_until 30 rest_up || kt_fail "no rest screen on the first output: $(pixel 1021 300)"
sleep 1
kt_sway_shot "$shot"
# shellcheck disable=SC2086  # $spot is "x y", two arguments
for spot in "1030 5" "1500 300" "1818 595" "1030 595"; do
  colour=$(kt_pixel "$shot" $spot)
  dimmed_red "$colour" || kt_fail "the second output is not shaded at $spot: $colour"
done
kt_wait_until 30 both_red ||
  kt_fail "the overlay or the shade stayed after the rest: $(pixel 1021 300) $(pixel 1500 300)"
kt_alive "$program" || kt_fail "the program ended"
kt_pass "the rest screen on one output, a translucent shade on the other, both gone after"
