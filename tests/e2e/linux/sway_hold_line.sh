#!/usr/bin/env bash
# On sway (headless, as a user of its own), a rest that the compositor gives no keyboard focus
# says so: while another program's layer surface holds the keyboard (sway gives it to the
# first that asked), the rest screen shows, within two seconds, the line that typing is not
# held, and the program writes one line to standard error; once that program ends and sway
# gives the rest the keyboard, the line goes.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
source "$(dirname "$0")/../lib/sway_session.sh"
kt_sway_start 1024x768
program_copy=$(kt_user_copy "$KT_PROGRAM") || kt_fail "cannot copy the program"
taker_copy=$(kt_user_copy "$KT_LAYER_KEYBOARD_TAKER") || kt_fail "cannot copy the keyboard taker"

# The headless seat has a keyboard only while a virtual keyboard is there: one that waits a
# minute before its only key keeps it there for the case.
kt_spawn kt_as_user wtype -s 60000 -k Shift_L
kt_spawn kt_as_user "$taker_copy" >"$KT_TMP/taker.out" 2>&1
kt_wait_until 20 grep -q '^mapped [0-9]' "$KT_TMP/taker.out" ||
  kt_fail "the keyboard taker did not come up: $(cat "$KT_TMP/taker.out")"
# The tool's own process, under the wrapper that runs it as the session's user.
taker=$(sed -n 's/^mapped //p' "$KT_TMP/taker.out")

kt_store_settings 4 30
chown -R "$KT_SWAY_UID:$KT_SWAY_GID" "$XDG_CONFIG_HOME"
kt_spawn kt_as_user env LANGUAGE=zh_CN "$program_copy" 2>"$KT_TMP/program.err"
program=$KT_LAST_PID

shot=$KT_TMP/shot.png
# The overlay's tip (its colour at 210 of 255 over sway's black) and the hold line's yellow,
# each in its own band.
tip_shown() { kt_sway_shot "$shot" && [[ "$(kt_extent_of_colour "$shot" 0 119 1024 30 '#6969d2' 15%)" != none ]]; }
line_extent() { kt_extent_of_colour "$shot" 0 91 1024 30 '#d2d200' 15%; }
line_shown() {
  tip_shown || return 1
  local width rest
  read -r width rest <<<"$(line_extent)"
  [[ "$width" =~ ^[0-9]+$ ]] && ((width > 300))
}
line_gone() { tip_shown && [[ "$(line_extent)" == none ]]; }

kt_wait_until 30 tip_shown || kt_fail "no rest within 30 s"
kt_wait_until 5 line_shown || kt_fail "the refused rest shows no hold line: $(line_extent)"
kt_wait_until 5 sh -c "grep -q 'typing is not held' '$KT_TMP/program.err'" ||
  kt_fail "no hold line on standard error: $(cat "$KT_TMP/program.err")"
kt_expect_line() { grep -cxF -- "$1" "$KT_TMP/program.err"; }
[[ "$(kt_expect_line "korvel-tavio: typing is not held during this rest: the compositor gave the rest screen no keyboard focus")" == 1 ]] ||
  kt_fail "not one hold line on standard error: $(cat "$KT_TMP/program.err")"

# The other program ends: sway gives the rest the keyboard, and the line goes.
kill "$taker"
kt_wait_until 5 line_gone || kt_fail "the hold line stayed after the rest got the keyboard: $(line_extent)"
[[ "$(grep -c 'typing is not held' "$KT_TMP/program.err")" == 1 ]] ||
  kt_fail "the hold line was written again: $(cat "$KT_TMP/program.err")"
kt_alive "$program" || kt_fail "the program ended: $(tail -5 "$KT_TMP/program.err")"
kt_pass "a rest refused the keyboard says so, and stops saying so when it gets it"
