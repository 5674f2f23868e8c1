#!/usr/bin/env bash
# On KDE's compositor (kwin_wayland headless, as a user of its own), the rest is an overlay over
# the whole output, translucent over a red window; text typed during the rest reaches no
# window: not the window that was focused, not a window opened during the rest (which KWin
# gives the keyboard), and not a window that KWin activates during it (a KWin script, as the
# task manager would); the overlay, which takes the keyboard back each time, says nothing of a
# hold problem. After the rest typing reaches a window again.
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

kt_store_settings 6 25
chown -R "$KT_SWAY_UID:$KT_SWAY_GID" "$XDG_CONFIG_HOME"
kt_spawn kt_as_user "$program_copy" 2>"$KT_TMP/program.err"
program=$KT_LAST_PID

shot=$KT_TMP/shot.png
pixel() { kt_kwin_shot "$shot" && kt_pixel "$shot" "$1" "$2"; }
# The overlay at 210 of 255 over red: red dimmed to about 45, no green or blue.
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
# The right edge is clear of the form's elements.
rest_up() { dimmed_red "$(pixel 1021 300)"; }
kt_wait_until 40 rest_up || kt_fail "no translucent overlay over the red window: $(pixel 1021 300)"
rest_started=$(kt_now)
kt_kwin_shot "$shot" || kt_fail "no screenshot: $(tail -3 "$KT_TMP/user/shot.log")"
# shellcheck disable=SC2086  # $spot is "x y", two arguments
for spot in "1022 1" "1 766" "1022 766" "512 2" "2 384" "512 765"; do
  colour=$(kt_pixel "$shot" $spot)
  dimmed_red "$colour" || kt_fail "the overlay does not cover $spot translucently: $colour"
done

kt_kwin_keys during
# A window opened during the rest: KWin gives it the keyboard, the overlay takes it back.
opened=$HOME/opened.txt
kt_typing_window kt-opened "$opened"
got_and_lost() { grep -q '^focused' "$1.focus" && [[ "$(tail -1 "$1.focus")" == unfocused ]]; }
kt_wait_until 30 got_and_lost "$opened" ||
  echo "the opened window kept the keyboard: $(tr '\n' ' ' <"$opened.focus")"
kt_kwin_keys opened
# The red window activated by KWin.
lines=$(wc -l <"$desk.focus")
kt_kwin_activate kt-desk || kt_fail "the KWin script did not run: $(tail -3 "$KT_TMP/user/kwin.log")"
activated_and_lost() {
  tail -n +$((lines + 1)) "$desk.focus" | grep -q '^focused' && [[ "$(tail -1 "$desk.focus")" == unfocused ]]
}
kt_wait_until 20 activated_and_lost ||
  echo "the activated window kept the keyboard: $(tail -n +$((lines + 1)) "$desk.focus" | tr '\n' ' ')"
kt_kwin_keys activated
sleep 1
for file in "$desk" "$opened"; do
  for line in during opened activated; do
    kt_has_line "$file" "$line" && kt_fail "\"$line\", typed during the rest, reached $(basename "$file" .txt)"
  done
done
rest_up || kt_fail "the overlay went before the checks were done: $(pixel 1021 300)"
# Each leave and take-back is a moment without the keyboard, none a refusal.
grep -q 'typing is not held' "$KT_TMP/program.err" &&
  kt_fail "the overlay that took the keyboard back reported a hold problem: $(cat "$KT_TMP/program.err")"
kt_below "$(kt_elapsed "$rest_started" "$(kt_now)")" 25 ||
  kt_fail "the checks outlasted the rest; lengthen the rest"

# The rest runs out; the keyboard is free again.
rest_gone() { bright_red "$(pixel 1021 300)"; }
kt_wait_until 40 rest_gone || kt_fail "the rest did not end: $(pixel 1021 300)"
kt_kwin_activate kt-desk
kt_wait_until 10 focused "$desk" || kt_fail "the red window did not get the keyboard after the rest"
kt_kwin_keys after
kt_wait_until 10 kt_has_line "$desk" after || kt_fail "typing did not reach the red window after the rest"
kt_alive "$program" || kt_fail "the program ended: $(tail -5 "$KT_TMP/program.err")"
kt_pass "the rest translucent over the whole output, no typed text reached a window opened or activated during it"
