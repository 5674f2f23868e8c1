#!/usr/bin/env bash
# On KDE's compositor (kwin_wayland 5.27 headless, as a user of its own), which offers
# ext_idle_notifier_v1: the notice before a rest is a surface of the top layer in the output's
# bottom-right corner, translucent over a red window, 48 pixels in from the corner; it asks for
# no keyboard, and the red window keeps the focus and receives what is typed while it shows; a
# full-screen window covers it. It goes when the rest comes, and the rest, typed at through the
# seat's keyboard, shows and writes nothing of a hold problem. Then, with no input, the program
# is away about a minute after the last key (through ext_idle_notifier_v1, not KDE's older
# org_kde_kwin_idle), stays away for longer than a work period, and a key typed through KWin's
# fake input brings the person back to a fresh work period. The state is read with --status.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
source "$(dirname "$0")/../lib/kwin_session.sh"
kt_kwin_start 1024x768
program_copy=$(kt_user_copy "$KT_PROGRAM") || kt_fail "cannot copy the program"

desk=$HOME/desk.txt
kt_typing_window kt-desk "$desk" "#ff0000"
focused() { [[ "$(tail -1 "$1.focus" 2>/dev/null)" == focused ]]; }
kt_wait_until 60 focused "$desk" || kt_fail "the red window did not take the keyboard: $(cat "$desk.focus")"
desk_reads() {
  local line="ready$SECONDS"
  kt_kwin_keys "$line"
  kt_wait_until 1 kt_has_line "$desk" "$line"
}
kt_wait_until 20 desk_reads || kt_fail "typing does not reach the red window at all"

# A work period of 16 s with a notice of 10 s: the notice comes 6 s after the start.
kt_store_settings 16 15
printf '"RestNotice"=dword:%08x\r\n' 10 >>"$XDG_CONFIG_HOME/korvel-tavio/hkcu.reg"
chown -R "$KT_SWAY_UID:$KT_SWAY_GID" "$XDG_CONFIG_HOME"
# The program's requests to the compositor, written to standard error, tell which idle
# interface it took and how it asked for its surfaces.
err=$KT_TMP/program.err
kt_spawn kt_as_user env WAYLAND_DEBUG=client "$program_copy" 2>"$err"
program=$KT_LAST_PID
# The running copy's state: "work MM:SS", "rest MM:SS" or "away".
state() { kt_as_user timeout 10 "$program_copy" --status 2>>"$KT_TMP/status.err"; }
state_is() { [[ "$(state)" == "$1"* ]]; }
# requests PATTERN: the requests that match (extended regular expression), or false.
requests() { grep -E -- "-> .*$1" "$err"; }

shot=$KT_TMP/shot.png
pixel() { kt_kwin_shot "$shot" && kt_pixel "$shot" "$1" "$2"; }
# Black at 210 of 255 over red: red dimmed to about 45, no green or blue.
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

kt_wait_until 30 notice_up || kt_fail "no notice in the bottom-right corner: $(pixel 794 682); $(tail -3 "$err")"
noticed=$(kt_now)
kt_kwin_shot "$shot" || kt_fail "no screenshot: $(tail -3 "$KT_TMP/user/shot.log")"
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
# Asked for as the program means it: the top layer (2), anchored bottom and right (2 | 8), no
# keyboard (0).
notice_surface=$(requests 'get_layer_surface\(new id [^,]+, [^,]+, [^,]+, 2,' | head -1 |
  sed -E 's/.*new id (zwlr_layer_surface_v1@[0-9]+).*/\1/')
[[ -n "$notice_surface" ]] || kt_fail "no surface asked for on the top layer: $(requests get_layer_surface)"
requests "$notice_surface\.set_anchor\(10\)" >/dev/null ||
  kt_fail "the notice is not anchored to the bottom-right corner: $(requests "$notice_surface\.set_anchor")"
requests "$notice_surface\.set_keyboard_interactivity\([^0]" >/dev/null &&
  kt_fail "the notice asked for the keyboard: $(requests "$notice_surface\.set_keyboard_interactivity")"

# Typing goes on into the red window, which keeps the focus.
kt_kwin_keys whilenoticed
kt_wait_until 5 kt_has_line "$desk" whilenoticed || kt_fail "typing with the notice up did not reach the red window"
focused "$desk" || kt_fail "the notice took the focus: $(tr '\n' ' ' <"$desk.focus")"

# Below a full-screen window (KWin raises an active full-screen window over the top layer).
fullscreen() {
  kt_kwin_script fullscreen "const all = workspace.clientList();
for (let i = 0; i < all.length; ++i) {
  if (all[i].resourceClass == 'kt-desk') { all[i].fullScreen = $1; }
}"
}
fullscreen true || kt_fail "the KWin script did not run: $(tail -3 "$KT_TMP/user/kwin.log")"
kt_wait_until 5 notice_covered || kt_fail "the notice shows over a full-screen window: $(pixel 794 682)"
fullscreen false
kt_wait_until 5 notice_up || kt_fail "the notice did not come back after full screen: $(pixel 794 682)"
kt_below "$(kt_elapsed "$noticed" "$(kt_now)")" 9 ||
  kt_fail "the checks of the notice outlasted it (a slow machine?): they cannot tell"

# The rest, with the notice gone from under it (where the notice still showed, the rest's
# black would lie over the notice's and dim it further than the rest does).
rest_up() { dimmed_red "$(pixel 1021 300)"; }
kt_wait_until 20 rest_up || kt_fail "no rest after the notice: $(pixel 1021 300)"
rested=$(kt_now)
spot=$(pixel 960 684)
dimmed_red "$spot" || kt_fail "the notice stayed up into the rest: its place shows $spot"
# From the moment the program would tell a refusal (past the rest's first 1.5 s) keys come
# through the seat for a second and more; then the rest screen's tip shows (the tip's blue at
# 210 of 255 over red) and the hold line's yellow (the same over red) does not.
sleep 1.5
kt_as_user "$KT_KWIN_INPUT_COPY" 150 during the rest
kt_kwin_shot "$shot" || kt_fail "no screenshot during the rest"
tip=$(kt_extent_of_colour "$shot" 0 119 1024 30 '#9669d2' 15%)
[[ "$tip" != none ]] || kt_fail "no tip on the rest screen, where its hold line would be seen"
hold=$(kt_extent_of_colour "$shot" 0 91 1024 30 '#ffd200' 15%)
[[ "$hold" == none ]] || kt_fail "the rest shows a hold line: $hold"
rest_up || kt_fail "the rest ended before the checks were done"
kt_below "$(kt_elapsed "$rested" "$(kt_now)")" 15 || kt_fail "the checks outlasted the rest; lengthen the rest"
# The last input of the case for a while: one key, the moment before it no later than it.
last_input=$(kt_now)
kt_kwin_keys z
kt_has_line "$desk" during && kt_fail "text typed during the rest reached the red window"
grep -q 'typing is not held' "$err" && kt_fail "a rest that KWin gave the keyboard reported a hold problem: $(grep -v '^\[' "$err")"

# No input from here: away a minute after the last key, through ext_idle_notifier_v1.
requests 'ext_idle_notifier_v1@[0-9]+\.get_idle_notification\(' >/dev/null ||
  kt_fail "the program did not ask ext_idle_notifier_v1: $(requests idle)"
requests 'org_kde_kwin_idle@' >/dev/null && kt_fail "the program asked KDE's older idle interface as well"
kt_wait_until 90 state_is away ||
  kt_fail "not away $(kt_elapsed "$last_input" "$(kt_now)") s after the last key: '$(state)'"
away=$(kt_now)
# KWin 5.27 times the minute with a coarse Qt timer, which may fire up to 5 % early (measured
# 59.6 s after the last key): a minute less 3 s.
kt_at_least "$(kt_elapsed "$last_input" "$away")" 57 ||
  kt_fail "away $(kt_elapsed "$last_input" "$away") s after the last key, well before a minute without input"
# Away for longer than a work period and a rest: no rest, no work.
for _ in $(seq 20); do
  sleep 1
  state_is away || kt_fail "'$(state)' while away, $(kt_elapsed "$away" "$(kt_now)") s into it"
done
kt_kwin_keys back
back=$(kt_now)
at_work() { fresh=$(state) && [[ "$fresh" == work* ]]; }
kt_wait_until 15 at_work || kt_fail "still '$(state)' after the key"
# A fresh period, whole (16 s, less the time the calls took), not a paused one going on.
[[ "$fresh" =~ ^work\ 00:1[2-6]$ ]] || kt_fail "back to '$fresh', not a fresh work period of 16 s"
kt_wait_until 30 state_is rest || kt_fail "no rest after the return: '$(state)'"
kt_at_least "$(kt_elapsed "$back" "$(kt_now)")" 12 ||
  kt_fail "the rest came $(kt_elapsed "$back" "$(kt_now)") s after the return, before a full work period"
kt_alive "$program" || kt_fail "the program ended: $(grep -v '^\[' "$err" | tail -5)"
kt_pass "the notice a top-layer surface without the keyboard, gone at the rest, no hold line; away through ext_idle_notifier_v1, back to '$fresh'"
