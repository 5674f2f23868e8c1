#!/usr/bin/env bash
# SIGTERM ends the program while the panel's file chooser is open, as at any other moment:
# the chooser runs a loop of its own inside the click that opened it, and the signal is
# delivered there.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
kt_session_start 1024x768
export GSETTINGS_BACKEND=memory
kt_store_settings 5400 600

face_x=$((1024 - 378)) face_y=$((768 - 378))
click_at() { xdotool mousemove $((face_x + $1)) $((face_y + $2)) click 1; }
chooser_shown() { [[ -n "$(xdotool search --onlyvisible --name '^请选择文件$' 2>/dev/null)" ]]; }

kt_spawn "$KT_PROGRAM"
program=$KT_LAST_PID
kt_wait_until 20 sh -c "ls '$XDG_CONFIG_HOME'/autostart/*.desktop >/dev/null 2>&1" ||
  kt_fail "the program did not finish its start-up"
xdotool keydown alt key KP_Add keyup alt
kt_wait_until 10 kt_rest_shown || kt_fail "Alt + keypad \"+\" did not open the panel"
click_at 24 344
sleep 0.5
click_at 260 84
kt_wait_until 30 chooser_shown || kt_fail "the add button opened no file chooser"

kill -TERM "$program"
kt_wait_until 10 sh -c "! kill -0 $program 2>/dev/null" ||
  kt_fail "SIGTERM did not end the program while its file chooser was open"
kt_wait_until 10 sh -c '! xdotool search --onlyvisible --name "^请选择文件\$" >/dev/null 2>&1' ||
  kt_fail "the chooser stayed after the program ended"
kt_rest_hidden || kt_fail "the panel stayed after the program ended"
kt_pass "SIGTERM ended the program with its file chooser open"
