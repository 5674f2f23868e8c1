# Steps the panel cases on the layer-shell compositors share (sway and KWin): the panel, opened
# by a second start, is the form's layer surface at its opacity over a red desktop, with no X
# window mapped; the picture chooser comes above it and takes input (it closes), and the
# panel comes back above the windows; Esc then closes the panel.
# Source after session.sh, screen.sh, rest_screen.sh, map_watch.sh, second_start.sh and the
# compositor's session file; the case defines kt_layer_shot FILE, kt_layer_click X,Y...,
# kt_layer_escape, kt_layer_chooser_rect (the chooser's
# "X Y WIDTH HEIGHT" on the output, nothing while there is none) and kt_layer_close_chooser
# X Y WIDTH HEIGHT (input that a chooser with the keyboard or the pointer closes on).

# The panel's face: 368 pixels square, 10 pixels in from the bottom-right corner.
KT_FACE_X=$((1024 - 378)) KT_FACE_Y=$((768 - 378))

# kt_near R,G,B R,G,B LIMIT: each channel within LIMIT of the other's.
kt_near() {
  local r1 g1 b1 r2 g2 b2
  IFS=, read -r r1 g1 b1 <<<"$1"
  IFS=, read -r r2 g2 b2 <<<"$2"
  ((${r1#-} - r2 <= $3 && r2 - r1 <= $3 && g1 - g2 <= $3 && g2 - g1 <= $3 && b1 - b2 <= $3 && b2 - b1 <= $3))
}

# kt_layer_face SHOT [SPOT...]: the face's picture shows at spots ("X Y" of the face; by
# default three that no element covers), at the form's opacity of 245 over the red desktop (a
# few steps off the picture's own colours).
kt_layer_face() {
  local shot=$1 spot x y
  shift
  (($# > 0)) || set -- "300 250" "180 20" "10 300"
  for spot in "$@"; do
    read -r x y <<<"$spot"
    kt_near "$(kt_pixel "$shot" $((KT_FACE_X + x)) $((KT_FACE_Y + y)))" \
      "$(kt_pixel "$KT_SOURCE_DIR/assets/png/cfPanel.png" "$x" "$y")" 16 || return 1
  done
}

# The form's black ground with the red desktop showing through at 245 of 255: red about 10.
kt_red_through_black() {
  local r g b
  IFS=, read -r r g b <<<"$1"
  ((r >= 4 && r <= 24 && g <= 4 && b <= 4))
}
kt_bright_red() {
  local r g b
  IFS=, read -r r g b <<<"$1"
  ((r >= 200 && g <= 40 && b <= 40))
}

# Which of the program, its bus name and the compositor are still there, for a failure's text
# (the program's own words are in $KT_TMP/program.err).
kt_layer_who_runs() {
  local program=ended name="not owned" screen="no screenshot"
  kt_alive "$KT_PROGRAM_PID" && program=running
  kt_app_name_owned kt_as_user && name=owned
  kt_layer_shot "$KT_TMP/who-runs.png" && screen="a screenshot"
  echo "the program $program, its bus name $name, the compositor gives $screen"
}

# kt_panel_layer_steps PROGRAM_COPY: the program runs (a long work period); the steps.
kt_panel_layer_steps() {
  local program_copy=$1 shot=$KT_TMP/panel.png
  kt_layer_shot "$shot" || kt_fail "no screenshot"
  kt_bright_red "$(kt_pixel "$shot" 1021 100)" || kt_fail "the desktop is not red: $(kt_pixel "$shot" 1021 100)"
  # The log-on entry the case waited for is no sign that the running copy serves the bus: a
  # second start before it owns its name finds no one to ask and ends, silently.
  kt_wait_until 20 kt_app_name_owned kt_as_user ||
    kt_fail "the running copy does not own $KT_APP_ID: $(kt_layer_who_runs)"
  # A second start opens the running copy's panel, as a key bound to the command would.
  kt_as_user timeout 20 "$program_copy" >"$KT_TMP/second.out" 2>&1 ||
    kt_fail "the second copy ended with status $?: $(tail -3 "$KT_TMP/second.out")"
  panel_up() { kt_layer_shot "$shot" && kt_layer_face "$shot"; }
  kt_wait_until 20 panel_up ||
    kt_fail "the panel did not show: face at $(kt_pixel "$shot" $((KT_FACE_X + 300)) $((KT_FACE_Y + 250))); $(kt_layer_who_runs)"
  # Beside the face the form's ground, with the desktop through it: no opaque wall.
  local spot colour
  # shellcheck disable=SC2086  # $spot is "x y", two arguments
  for spot in "1021 100" "2 2" "2 765" "512 2"; do
    colour=$(kt_pixel "$shot" $spot)
    kt_red_through_black "$colour" || kt_fail "the desktop does not show through the panel's form at $spot: $colour"
  done
  (($(kt_map_events) == 0)) ||
    kt_fail "the panel mapped X windows: $(grep -E '^(Map|Unmap)Notify' "$KT_MAP_LOG")"

  # The list, then the chooser, which comes above the panel and takes typing.
  kt_layer_click "$((KT_FACE_X + 24)),$((KT_FACE_Y + 344))"
  sleep 1
  kt_layer_click "$((KT_FACE_X + 260)),$((KT_FACE_Y + 84))"
  # GTK opens the chooser as a window of the compositor (its Wayland backend).
  chooser_up() { [[ -n "$(kt_layer_chooser_rect)" ]]; }
  kt_wait_until 30 chooser_up || kt_fail "the add button opened no file chooser"
  local x y width height
  read -r x y width height <<<"$(kt_layer_chooser_rect)"
  # The middle of the chooser (its file list, light), on the output, where the form's black
  # would be were the panel above it.
  local middle_x=$((x + width / 2)) middle_y=$((y + height / 2))
  middle_x=$((middle_x < 0 ? 0 : middle_x > 1023 ? 1023 : middle_x))
  middle_y=$((middle_y < 0 ? 0 : middle_y > 767 ? 767 : middle_y))
  chooser_shown() {
    kt_layer_shot "$shot" || return 1
    local r g b
    IFS=, read -r r g b <<<"$(kt_pixel "$shot" "$middle_x" "$middle_y")"
    ((r >= 180 && g >= 180 && b >= 180))
  }
  kt_wait_until 20 chooser_shown ||
    kt_fail "the chooser (${width}x$height+$x+$y) is not above the panel: $(kt_pixel "$shot" "$middle_x" "$middle_y")"
  kt_layer_close_chooser "$x" "$y" "$width" "$height"
  chooser_gone() { [[ -z "$(kt_layer_chooser_rect)" ]]; }
  kt_wait_until 20 chooser_gone || kt_fail "the chooser took no input: it is still up"

  # The panel has the keyboard again: Esc closes it, and the desktop shows whole.
  # The list stays open over the middle of the face; its top and left strip show.
  panel_with_list_up() { kt_layer_shot "$shot" && kt_layer_face "$shot" "180 20" "10 300"; }
  kt_wait_until 20 panel_with_list_up ||
    kt_fail "the panel did not stay, above the windows, when the chooser closed"
  kt_layer_escape
  panel_gone() { kt_layer_shot "$shot" && kt_bright_red "$(kt_pixel "$shot" 1021 100)"; }
  kt_wait_until 20 panel_gone || kt_fail "Esc did not close the panel: $(kt_pixel "$shot" 1021 100)"
  kt_alive "$KT_PROGRAM_PID" || kt_fail "the program ended"
}
