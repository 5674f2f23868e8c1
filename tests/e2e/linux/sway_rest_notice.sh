#!/usr/bin/env bash
# On sway (headless, as a user of its own), the notice before a rest is a surface of the top
# layer in the output's bottom-right corner: it shows translucently over a red terminal, 48
# pixels in from the corner, with no X window mapped and nothing in sway's tree; a full-screen
# terminal covers it (the top layer is below full-screen windows, unlike the overlay and X's
# unmanaged windows) and it comes back when the terminal leaves full screen; its count
# changes; the terminal keeps the focus and receives what is typed while it shows; a click on
# it reaches the terminal under it, which sway then focuses; it goes
# when the rest comes, and the rest, given the keyboard by sway, says nothing of a hold
# problem.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
source "$(dirname "$0")/../lib/sway_session.sh"
source "$(dirname "$0")/../lib/map_watch.sh"
kt_sway_start 1024x768
program_copy=$(kt_user_copy "$KT_PROGRAM") || kt_fail "cannot copy the program"
pointer_copy=$(kt_user_copy "$KT_VIRTUAL_POINTER") || kt_fail "cannot copy the pointer tool"

typed=$HOME/typed.txt
kt_as_user touch "$typed"
kt_swaymsg exec "foot --working-directory=$HOME --app-id=kt-typing -o colors.background=ff0000 -e sh -c 'stty -echo; cat >>$typed'" >/dev/null
# One virtual keyboard per line; its first key waits a moment for the keyboard's keymap.
type_line() { kt_as_user wtype -s 200 "$1" -k Return; }
terminal_focused() { [[ "$(kt_sway_focused_app)" == kt-typing ]]; }
terminal_mapped() { kt_sway_windows | grep -q '^kt-typing '; }
kt_wait_until 60 terminal_mapped ||
  kt_fail "the terminal did not come up: $(kt_sway_windows); sway and foot said: $(tail -5 "$KT_TMP/user/sway.log")"
# A second red terminal, on the right half, under the notice; the first keeps the left half.
kt_swaymsg exec "foot --working-directory=$HOME --app-id=kt-under -o colors.background=ff0000 -e sleep 100000" >/dev/null
under_mapped() { kt_sway_windows | grep -q '^kt-under '; }
kt_wait_until 60 under_mapped || kt_fail "the second terminal did not come up: $(kt_sway_windows)"
kt_swaymsg '[app_id="kt-typing"] focus' >/dev/null
kt_wait_until 20 terminal_focused || kt_fail "the terminal did not take the focus: $(kt_sway_focused_app)"
terminal_reads() {
  local line="ready-$SECONDS"
  type_line "$line"
  kt_wait_until 1 kt_has_line "$typed" "$line"
}
kt_wait_until 20 terminal_reads || kt_fail "typing does not reach the terminal at all"

# A work period of 16 s with a notice of 10 s: the notice comes 6 s after the start.
kt_store_settings 16 8
printf '"RestNotice"=dword:%08x\r\n' 10 >>"$XDG_CONFIG_HOME/korvel-tavio/hkcu.reg"
chown -R "$KT_SWAY_UID:$KT_SWAY_GID" "$XDG_CONFIG_HOME"
kt_map_watch_start kt_as_user
kt_spawn kt_as_user "$program_copy" 2>"$KT_TMP/program.err"
program=$KT_LAST_PID

shot=$KT_TMP/shot.png
pixel() { kt_sway_shot "$shot" && kt_pixel "$shot" "$1" "$2"; }
# Black at 210 of 255 over the red terminal: red dimmed to about 45, no green or blue.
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
# The notice, 184 x 40, 48 pixels in from the right and bottom edges: x 792..975, y 680..719.
# Its corners hold no text.
notice_up() { dimmed_red "$(pixel 794 682)"; }
notice_covered() { bright_red "$(pixel 794 682)"; }

kt_wait_until 30 notice_up || kt_fail "no notice in the bottom-right corner: $(pixel 794 682)"
noticed=$(kt_now)
kt_sway_shot "$shot"
# shellcheck disable=SC2086  # $spot is "x y", two arguments
for spot in "794 682" "973 682" "794 717" "973 717"; do
  colour=$(kt_pixel "$shot" $spot)
  dimmed_red "$colour" || kt_fail "the notice does not reach its corner $spot: $colour"
done
# shellcheck disable=SC2086
for spot in "789 682" "979 682" "794 676" "794 723" "1021 766" "512 384"; do
  colour=$(kt_pixel "$shot" $spot)
  bright_red "$colour" || kt_fail "the notice reaches beyond its place at $spot: $colour"
done
# No X window, no tile: a layer surface.
(($(kt_map_events) == 0)) ||
  kt_fail "an X window was mapped for the notice: $(grep -E '^(MapNotify|UnmapNotify)' "$KT_MAP_LOG")"
# shellcheck disable=SC2143  # grep -q would cut the listing short, which pipefail fails
[[ -z "$(kt_sway_windows | grep -Ev '^kt-(typing|under) ')" ]] || kt_fail "the notice is a window in sway's tree: $(kt_sway_windows)"

# The count changes each second: the notice's text differs between two shots.
convert "$shot" -crop 184x40+792+680 +repage "$KT_TMP/count-1.png"
sleep 1.5
kt_sway_shot "$shot"
convert "$shot" -crop 184x40+792+680 +repage "$KT_TMP/count-2.png"
differing=$(compare -metric AE "$KT_TMP/count-1.png" "$KT_TMP/count-2.png" null: 2>&1)
[[ "$differing" =~ ^[0-9]+$ ]] && ((differing > 20)) ||
  kt_fail "the notice's count did not change in 1.5 s: $differing pixels differ"

# Typing goes on into the terminal, which keeps the focus.
type_line while-noticed
kt_wait_until 5 kt_has_line "$typed" while-noticed || kt_fail "typing with the notice up did not reach the terminal"
terminal_focused || kt_fail "the notice took the focus: $(kt_sway_focused_app)"

# Below a full-screen window: the top layer, not the overlay.
kt_swaymsg '[app_id="kt-typing"] fullscreen enable' >/dev/null
kt_wait_until 5 notice_covered || kt_fail "the notice shows over a full-screen window: $(pixel 794 682)"
kt_swaymsg '[app_id="kt-typing"] fullscreen disable' >/dev/null
kt_wait_until 5 notice_up || kt_fail "the notice did not come back after full screen: $(pixel 794 682)"

# A click on the notice goes through to the terminal under it.
kt_as_user "$pointer_copy" 1024 768 300 "884,700" || kt_fail "the virtual pointer failed"
under_focused() { [[ "$(kt_sway_focused_app)" == kt-under ]]; }
kt_wait_until 5 under_focused || kt_fail "a click on the notice did not reach the window under it: $(kt_sway_focused_app) focused"
notice_up || kt_fail "the notice went at the click: $(pixel 794 682)"
kt_below "$(kt_elapsed "$noticed" "$(kt_now)")" 9 ||
  kt_fail "the checks of the notice outlasted it (a slow machine?): they cannot tell"

# The rest: over the whole output, the notice gone from under it (where it still showed, the
# rest's black would lie over the notice's and dim it further than the rest does). The spot
# is clear of the notice's count and of the rest screen's elements.
rest_up() { dimmed_red "$(pixel 1021 300)"; }
kt_wait_until 20 rest_up || kt_fail "no rest after the notice: $(pixel 1021 300)"
# A keyboard for the rest to hold (the headless seat has one only while a virtual keyboard
# types), from the moment the program would tell a refusal (past the rest's first 1.5 s) and
# for a second and more: sway gives it to the rest, and the rest says nothing of a problem.
sleep 1.5
kt_as_user wtype -s 200 -d 80 during-the-rest -k Return
kt_sway_shot "$shot"
spot=$(kt_pixel "$shot" 960 684)
dimmed_red "$spot" || kt_fail "the notice stayed up into the rest: its place shows $spot"
rest_up || kt_fail "the rest ended before the checks were done"
kt_has_line "$typed" during-the-rest && kt_fail "text typed during the rest reached the terminal"
grep -q 'typing is not held' "$KT_TMP/program.err" &&
  kt_fail "a rest that sway gave the keyboard reported a hold problem: $(cat "$KT_TMP/program.err")"
kt_alive "$program" || kt_fail "the program ended: $(tail -5 "$KT_TMP/program.err")"
kt_pass "the notice is a top-layer surface in the bottom-right corner, without the focus, gone at the rest"
