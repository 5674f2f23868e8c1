#!/usr/bin/env bash
# During a rest no key reaches another program: text typed into a focused xterm (keys
# injected through XTEST, as a user's keyboard would send them) never arrives, and Alt+Tab
# does not move the focus to the other xterm. After the rest the same typing arrives.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
kt_session_start 1024x768
kt_store_settings 2 15

typed=$KT_TMP/typed.txt
: >"$typed"
# xterm A writes each line typed into it to a file; xterm B is there for Alt+Tab to go to.
kt_spawn xterm -title typing-target -geometry 60x10+0+0 -e sh -c "stty -echo; cat >>'$typed'"
kt_spawn xterm -title other-window -geometry 60x10+500+300 -e sh -c 'sleep 600'
kt_wait_until 20 sh -c 'xdotool search --name typing-target >/dev/null' || kt_fail "no xterm"
kt_wait_until 20 sh -c 'xdotool search --name other-window >/dev/null' || kt_fail "no second xterm"
target=$(xdotool search --name typing-target | head -1)

# windowactivate returns once openbox names the xterm the active window; the input focus
# follows a moment later, and keys typed before it goes nowhere. So wait for the focus itself.
has_focus() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$target" ]]; }
focus_target() {
  xdotool windowactivate --sync "$target" >/dev/null 2>&1 && kt_wait_until 10 has_focus
}
active() { xdotool getactivewindow 2>/dev/null; }

focus_target || kt_fail "the xterm could not be made active: the active window is $(active)"
# Keys reach the xterm before the reminder runs: the check below can fail for the right reason.
xdotool type --delay 20 'before'
xdotool key Return
kt_wait_until 10 kt_has_line "$typed" before || kt_fail "typing does not reach the xterm at all"

started=$(kt_now)
kt_spawn "$KT_PROGRAM"
program=$KT_LAST_PID
kt_wait_until 30 kt_rest_shown || kt_fail "no rest screen within 30 s"
rest_started=$(kt_now)
sleep 1
# Give the xterm the focus again, as a user clicking it would; the keys must still not arrive.
focus_target
[[ "$(active)" == "$target" ]] || kt_fail "the xterm could not be made active during the rest"
xdotool type --delay 20 'during'
xdotool key Return
xdotool key alt+Tab
sleep 1
[[ "$(active)" == "$target" ]] || kt_fail "Alt+Tab changed the active window during the rest"
xdotool keydown alt key Tab key Tab keyup alt
sleep 1
[[ "$(active)" == "$target" ]] || kt_fail "Alt+Tab+Tab changed the active window during the rest"
kt_has_line "$typed" during && kt_fail "text typed during the rest reached the xterm"
kt_rest_shown || kt_fail "the rest ended before the checks were done"

kt_wait_until 40 kt_rest_hidden || kt_fail "the rest screen stayed up"
rest_ended=$(kt_now)
# The cycle's ticks start after the program does, so the first rest ends no sooner than its
# work and rest lengths after the start. Measured from the map instead, a full rest looks
# shorter on a busy machine by however long the window manager takes to map the window.
kt_at_least "$(kt_elapsed "$started" "$rest_ended")" 17 || kt_fail "the rest ended early"
focus_target || kt_fail "the xterm could not be made active after the rest"
xdotool type --delay 20 'after'
xdotool key Return
kt_wait_until 10 kt_has_line "$typed" after || kt_fail "typing did not reach the xterm after the rest"
kt_has_line "$typed" during && kt_fail "held keys were delivered after the rest"
# And Alt+Tab works again once the rest is over.
xdotool key alt+Tab
kt_wait_until 5 sh -c "[ \"\$(xdotool getactivewindow)\" != '$target' ]" ||
  kt_fail "Alt+Tab did not work after the rest"
kt_alive "$program" || kt_fail "the program ended"
kt_pass "keys held for the $(kt_elapsed "$rest_started" "$rest_ended") s rest, passed before and after"
