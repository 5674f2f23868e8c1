#!/usr/bin/env bash
# On mutter (GNOME's compositor, headless), the first rest screen, an X window through
# XWayland, covers the monitor translucently and takes the keyboard from the Wayland terminal
# that had it: lines typed during the rest (keys
# from mutter's remote-desktop interface, as a keyboard's) never reach the terminal, and
# after the rest they do.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
source "$(dirname "$0")/../lib/mutter_session.sh"
kt_mutter_start 1024x768

typed=$KT_TMP/typed.txt
: >"$typed"
kt_spawn foot --app-id=kt-typing -e sh -c "stty -echo; cat >>'$typed'"
# One typing process for the whole case: its remote-desktop session lives as long as it does.
keys=$KT_TMP/keys
mkfifo "$keys"
kt_spawn sh -c "exec '$KT_MUTTER_KEYS' <'$keys' >'$KT_TMP/keys.out' 2>&1"
exec 7>"$keys"
typed_count=0
type_line() {
  echo "$1" >&7
  typed_count=$((typed_count + 1))
  kt_wait_until 10 sh -c "[ \$(grep -c '^ok' '$KT_TMP/keys.out') -ge $typed_count ]" ||
    kt_mutter_fail "the keys were not sent: $(cat "$KT_TMP/keys.out")"
}
# The terminal has the keyboard once a line typed into it arrives (the first key of a new
# session's keyboard may be lost, so the line is told by its end).
terminal_reads() {
  local line="ready$SECONDS"
  type_line "x$line"
  kt_wait_until 1 grep -q "$line\$" "$typed"
}
kt_wait_until 30 terminal_reads || kt_mutter_fail "typing does not reach the terminal at all"

kt_store_settings 4 15
kt_spawn "$KT_PROGRAM"
program=$KT_LAST_PID
kt_wait_until 30 kt_rest_shown || kt_mutter_fail "no rest screen within 30 s"
rest_started=$(kt_now)
# The first rest covers the monitor, at the closed panel's opacity (mutter shows it).
window=$(kt_rest_window)
covers() {
  local geometry
  geometry=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF }
    /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF }
    END { print x "," y "," w "x" h }')
  [[ $geometry == 0,0,1024x768 ]]
}
kt_wait_until 5 covers || kt_mutter_fail "the rest screen does not cover the monitor: $(xwininfo -id "$window")"
xprop -id "$window" _NET_WM_WINDOW_OPACITY | grep -q '= 3537031890$' ||
  kt_mutter_fail "the rest screen is not translucent: $(xprop -id "$window" _NET_WM_WINDOW_OPACITY)"
sleep 1
type_line during
sleep 1
kt_has_line "$typed" during && kt_mutter_fail "text typed during the rest reached the terminal"
kt_rest_shown || kt_mutter_fail "the rest ended before the checks were done"

kt_wait_until 30 kt_rest_hidden || kt_mutter_fail "the rest screen stayed up"
kt_at_least "$(kt_elapsed "$rest_started" "$(kt_now)")" 13 || kt_mutter_fail "the rest ended early"
reaches() {
  local line="after$SECONDS"
  type_line "$line"
  kt_wait_until 1 kt_has_line "$typed" "$line"
}
kt_wait_until 10 reaches ||
  kt_mutter_fail "typing did not reach the terminal after the rest (the next rest $(if kt_rest_shown; then echo had; else echo "had not"; fi) begun; the terminal read: $(cat "$typed"))"
kt_has_line "$typed" during && kt_mutter_fail "held keys were delivered after the rest"
kt_alive "$program" || kt_mutter_fail "the program ended"
kt_pass "the rest took the keys from the focused Wayland terminal; they came back after it"
