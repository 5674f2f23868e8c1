#!/usr/bin/env bash
# A text file named .png in "TavioClips": its "EaseHide::(" message comes up after the first
# rest, and while it is still up the cycle goes on (the next rest comes after its 2 s work
# period), and SIGTERM ends the program with the box open.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
kt_session_start 1024x768

pictures=$KT_TMP/pictures
mkdir -p "$pictures"
echo "this is no picture" >"$pictures/bad.png"
kt_store_settings 2 10 "$pictures/bad.png"

kt_spawn "$KT_PROGRAM"
program=$KT_LAST_PID

kt_wait_until 40 kt_rest_shown || kt_fail "the first rest did not come"
kt_wait_until 40 kt_rest_hidden || kt_fail "the first rest did not end"
ended=$KT_WAIT_LAST_MISS
kt_wait_until 20 kt_message_box_shown || kt_fail "no message box for the bad picture"
box=$(kt_message_box)
text=$(xdotool getwindowname "$box")
# The rest that follows: 2 s of work (20 ticks) and a little for a busy machine. Before the
# fix no rest came at all until OK.
kt_wait_until 20 kt_rest_shown || kt_fail "no rest came while the message box was up"
came=$(kt_now)
kt_message_box_shown || kt_fail "the message box went away by itself"
kt_at_least "$(kt_elapsed "$ended" "$came")" 1.9 || kt_fail "the rest came $(kt_elapsed "$ended" "$came") s after the last, before its work period"
late=$(kt_elapsed "$ended" "$came")

kill -TERM "$program"
kt_wait_until 10 sh -c "! kill -0 $program 2>/dev/null" ||
  kt_fail "SIGTERM did not end the program while its message box was up"
kt_wait_until 10 sh -c '! xdotool search --onlyvisible --classname korvel-tavio >/dev/null 2>&1' ||
  kt_fail "a window of the program stayed after it ended"
kt_pass "message box \"$text\" up, the next rest came ${late} s after the last ended, SIGTERM ended it"
