#!/usr/bin/env bash
# During a rest no key reaches another Windows program: text typed into a small window of
# the suite (focused first; keys injected through XTEST) never arrives there, and after the
# rest the same typing does. (Wine's hooks see only keys bound for Wine's windows, so the
# other program is a Wine window here; Alt+Tab under Wine is the X window manager's.)
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/wine_rest_screen.sh"
kt_session_start 1024x768
kt_wine_start
kt_wine_set_dword BusyExpired 2
kt_wine_set_dword RestExpired 15

typed=$KT_TMP/typed.txt
kt_spawn "$KT_WINE" "$KT_BUILD_DIR/tests/e2e/tools/kt_key_sink.exe" >"$typed"
kt_wait_until 40 sh -c 'xdotool search --onlyvisible --name "^kt-key-sink$" >/dev/null' ||
  kt_fail "no key sink window"
sink=$(xdotool search --onlyvisible --name '^kt-key-sink$' | head -1)
focus_sink() { xdotool windowactivate --sync "$sink" >/dev/null 2>&1; sleep 0.3; }

focus_sink
xdotool type --delay 30 before
xdotool key Return
kt_wait_until 10 kt_has_line "$typed" before || kt_fail "typing does not reach the key sink at all"

kt_spawn "$KT_WINE" "$KT_PROGRAM"
program=$KT_LAST_PID
kt_wait_until 40 kt_wine_rest_stays || kt_fail "no rest screen within 40 s"
rest_started=$KT_WAIT_LAST_MISS
sleep 1
focus_sink
[[ "$(xdotool getactivewindow)" == "$sink" ]] || kt_fail "the key sink could not be made active"
xdotool type --delay 30 during
xdotool key Return
sleep 1
kt_has_line "$typed" during && kt_fail "text typed during the rest reached the other program"
kt_wine_rest_shown || kt_fail "the rest ended before the check"

kt_wait_until 40 kt_wine_rest_hidden || kt_fail "the rest screen stayed up"
lasted=$(kt_elapsed "$rest_started" "$KT_WAIT_HIT")
kt_at_least "$lasted" 14 || kt_fail "the rest lasted only $lasted s"
focus_sink
xdotool type --delay 30 after
xdotool key Return
kt_wait_until 10 kt_has_line "$typed" after || kt_fail "typing did not reach the key sink after the rest"
kt_has_line "$typed" during && kt_fail "held keys were delivered after the rest"
kt_alive "$program" || kt_fail "the program ended"
kt_pass "keys held for the ${lasted} s rest, passed before and after"
