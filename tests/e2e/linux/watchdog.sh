#!/usr/bin/env bash
# The user-interface thread hangs during a rest (stopped from outside, while the process's
# other threads run on): after 15 s the watchdog ends the program with a line on standard
# error, the X server drops the keyboard grab and the rest screen, and typing reaches the
# user's program again.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
kt_session_start 1024x768
kt_store_settings 2 120

typed=$KT_TMP/typed.txt
: >"$typed"
kt_spawn xterm -title typing-target -geometry 60x10+0+0 -e sh -c "stty -echo; cat >>'$typed'"
kt_wait_until 20 sh -c 'xdotool search --name typing-target >/dev/null' || kt_fail "no xterm"
target=$(xdotool search --name typing-target | head -1)
focus_target() { xdotool windowactivate --sync "$target" >/dev/null 2>&1; }

kt_spawn "$KT_PROGRAM" 2>"$KT_TMP/program.err"
program=$KT_LAST_PID
kt_wait_until 30 kt_rest_shown || kt_fail "no rest screen"
sleep 1
kt_spawn python3 "$KT_SOURCE_DIR/tests/e2e/lib/stop_thread.py" "$program" >"$KT_TMP/stopper.out"
kt_wait_until 10 grep -q stopped "$KT_TMP/stopper.out" || kt_fail "the thread could not be stopped"
hung=$(kt_now)
focus_target
xdotool type --delay 20 'during'
xdotool key Return
sleep 1
kt_has_line "$typed" during && kt_fail "typing reached the xterm while the rest screen held the keyboard"

kt_wait_until 30 sh -c "! kill -0 $program 2>/dev/null" || kt_fail "the hung program was not ended"
ended=$(kt_now)
kt_at_least "$(kt_elapsed "$hung" "$ended")" 13 || kt_fail "ended $(kt_elapsed "$hung" "$ended") s after the hang"
grep -q "korvel-tavio: the user-interface thread has not answered" "$KT_TMP/program.err" ||
  kt_fail "no line on standard error: $(cat "$KT_TMP/program.err")"
kt_wait_until 10 kt_rest_hidden || kt_fail "the rest screen stayed"
focus_target
xdotool type --delay 20 'after'
xdotool key Return
kt_wait_until 10 kt_has_line "$typed" after || kt_fail "typing did not reach the xterm after the program ended"
kt_pass "ended $(kt_elapsed "$hung" "$ended") s after its user-interface thread hung; the keyboard is free"
