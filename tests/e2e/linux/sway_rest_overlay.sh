#!/usr/bin/env bash
# On sway (headless, as a user of its own), the start maps no window of the program; the
# first rest is an overlay over the whole output, translucent over a red terminal; text typed
# with a virtual keyboard into that focused terminal during the rest, after sway is told to
# focus it, and sway's own binding (Alt+2: another workspace) do nothing; the wake code,
# clicked on the overlay, ends the rest, and typing reaches the terminal again.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
source "$(dirname "$0")/../lib/wake_code.sh"
source "$(dirname "$0")/../lib/sway_session.sh"
source "$(dirname "$0")/../lib/map_watch.sh"
kt_sway_start 1024x768 "bindsym Mod1+1 workspace 1" "bindsym Mod1+2 workspace 2"
program_copy=$(kt_user_copy "$KT_PROGRAM") || kt_fail "cannot copy the program"
pointer_copy=$(kt_user_copy "$KT_VIRTUAL_POINTER") || kt_fail "cannot copy the pointer tool"

typed=$HOME/typed.txt
kt_as_user touch "$typed"
kt_swaymsg exec "foot --working-directory=$HOME --app-id=kt-typing -o colors.background=ff0000 -e sh -c 'stty -echo; cat >>$typed'" >/dev/null
# One virtual keyboard per line; its first key is sent once the compositor has had a moment
# for the keyboard's keymap, which otherwise may cost that key.
type_line() { kt_as_user wtype -s 200 "$1" -k Return; }
terminal_focused() { [[ "$(kt_sway_focused_app)" == kt-typing ]]; }
# foot reads its fonts before its window comes, which takes long on a busy machine; once the
# window is in the tree, sway is told to focus it, since a window that maps while sway is
# still busy with the output is not always given the focus of its own.
terminal_mapped() { kt_sway_windows | grep -q '^kt-typing '; }
kt_wait_until 60 terminal_mapped ||
  kt_fail "the terminal did not come up: $(kt_sway_windows); sway and foot said: $(tail -5 "$KT_TMP/user/sway.log")"
kt_swaymsg '[app_id="kt-typing"] focus' >/dev/null
kt_wait_until 20 terminal_focused || kt_fail "the terminal did not take the focus: $(kt_sway_focused_app)"
# The terminal has the keyboard once a line typed into it arrives: the check below can fail
# for the right reason.
terminal_reads() {
  local line="ready-$SECONDS"
  type_line "$line"
  kt_wait_until 1 kt_has_line "$typed" "$line"
}
kt_wait_until 20 terminal_reads || kt_fail "typing does not reach the terminal at all"

# The program, started as a user starts it in the session.
kt_as_user mkdir -p "$XDG_CONFIG_HOME"
kt_store_settings 6 30
chown -R "$KT_SWAY_UID:$KT_SWAY_GID" "$XDG_CONFIG_HOME"
kt_map_watch_start kt_as_user
started=$(kt_now)
kt_spawn kt_as_user "$program_copy"
program=$KT_LAST_PID

shot=$KT_TMP/shot.png
# R,G,B of a pixel of the output now.
pixel() { kt_sway_shot "$shot" && kt_pixel "$shot" "$1" "$2"; }
# The overlay at 210 of 255 over the red terminal: red dimmed to about 45, no green or blue.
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
# The right edge is clear of the terminal's text and of the form's elements. The terminal
# under the overlay is not always drawn red (sway lets a covered window's frames wait), so
# the overlay is up wherever the terminal's red does not show.
rest_up() { ! bright_red "$(pixel 1021 300)"; }

# The first work period: nothing of the program is mapped, on X or in sway's tree.
registered() { grep -qs '^Exec=' "$XDG_CONFIG_HOME"/autostart/*.desktop; }
kt_wait_until 30 registered ||
  kt_fail "the program did not finish starting"
sleep 1
rest_up && kt_fail "the rest came before the work period was checked (a slow start?)"
(($(kt_map_events) == 0)) ||
  kt_fail "the start-up mapped windows: $(grep -E '^(Map|Unmap)Notify' "$KT_MAP_LOG")"
# shellcheck disable=SC2143  # grep -q would cut the listing short, which pipefail fails
[[ -z "$(kt_sway_windows | grep -v '^kt-typing ')" ]] || kt_fail "a window of the program is in sway's tree: $(kt_sway_windows)"
terminal_focused || kt_fail "the terminal lost the focus in the work period: $(kt_sway_focused_app)"
type_line working
kt_wait_until 10 kt_has_line "$typed" working || kt_fail "typing in the first work period did not reach the terminal"

kt_wait_until 30 rest_up || { cp "$shot" /tmp/i16-fail.png; kt_fail "no overlay over the terminal within 30 s: $(pixel 1021 300)"; }
rest_started=$(kt_now)
kt_at_least "$(kt_elapsed "$started" "$rest_started")" 5 || kt_fail "the rest came too early"
# Some seconds in, after many frames of the growing progress line, so that every buffer has
# been drawn again more than once.
sleep 3
kt_sway_shot "$shot"
# Covered to every corner and edge, and translucent everywhere the black form shows.
# shellcheck disable=SC2086  # $spot is "x y", two arguments
for spot in "1022 1" "1 766" "1022 766" "512 2" "2 384" "1021 384" "512 765"; do
  colour=$(kt_pixel "$shot" $spot)
  dimmed_red "$colour" || kt_fail "the overlay does not cover $spot translucently: $colour"
done
# The progress line, which the frames draw into either of two buffers in turn, each given only
# what changed since it was last on screen, stands whole from the left edge: no stretch of it
# is missing in the buffer on screen.
line=$(kt_pixel "$shot" 0 20)
run=$(kt_colour_run "$shot" 20 "$line")
all=$(kt_colour_count "$shot" 20 "$line")
((run >= 30 && run == all)) ||
  kt_fail "the progress line is not whole: $run pixels from the left edge, $all in its row ($line)"
# The X window is never mapped for the rest: it is sway's overlay, not a tile.
# shellcheck disable=SC2143  # grep -q would cut the listing short, which pipefail fails
[[ -z "$(kt_sway_windows | grep -v '^kt-typing ')" ]] || kt_fail "the rest screen is a window in sway's tree: $(kt_sway_windows)"

type_line during
kt_swaymsg '[app_id="kt-typing"] focus' >/dev/null
type_line focused
kt_as_user wtype -M alt 2 -m alt
sleep 1
[[ "$(kt_sway_workspace)" == 1 ]] ||
  kt_fail "sway's Alt+2 binding ran during the rest: workspace $(kt_sway_workspace)"
kt_has_line "$typed" during && kt_fail "text typed during the rest reached the terminal"
kt_has_line "$typed" focused && kt_fail "text typed after focusing the terminal reached it during the rest"
rest_up || { cp "$shot" /tmp/i16-fail.png; kt_fail "the overlay went before the checks were done: $(pixel 1021 300)"; }

# The wake code 021 and the tick, clicked with a virtual pointer, postpone the rest.
spots=()
for x in "${KT_CELL_X[0]}" "${KT_CELL_X[1]}" "${KT_CELL_X[1]}" "${KT_CELL_X[1]}" \
  "${KT_CELL_X[2]}" "${KT_CELL_X[2]}" "$KT_TICK_X"; do
  spots+=("$((x + 16)),$((KT_ROW_Y + 16))")
done
kt_as_user "$pointer_copy" 1024 768 500 "${spots[@]}" || kt_fail "the virtual pointer failed"
rest_gone() { ! rest_up; }
kt_wait_until 10 rest_gone ||
  kt_fail "the wake code did not end the rest: $(pixel 1021 300)"
kt_at_least "$(kt_elapsed "$rest_started" "$(kt_now)")" 25 && kt_fail "the rest ran out instead of ending by the code"
kt_wait_until 10 terminal_focused ||
  kt_fail "the terminal did not get the focus back: $(kt_sway_focused_app)"
type_line after
kt_wait_until 10 kt_has_line "$typed" after || kt_fail "typing did not reach the terminal after the rest"
kt_has_line "$typed" during && kt_fail "held keys were delivered after the rest"
kt_alive "$program" || kt_fail "the program ended"
kt_pass "overlay over the whole output at the first rest, keys held, ended by the wake code"
