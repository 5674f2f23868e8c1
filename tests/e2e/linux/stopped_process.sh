#!/usr/bin/env bash
# The whole program stopped during a rest for longer than the watchdog's 15 s (SIGSTOP, as a
# debugger or a desktop's freezer would) and then continued is not hung: it goes on, the rest
# ends when its length says (the stop counts as rest time), and the next rest comes after the
# next work period.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
kt_session_start 1024x768
kt_store_settings 2 20

kt_spawn "$KT_PROGRAM" 2>"$KT_TMP/program.err"
program=$KT_LAST_PID
kt_wait_until 30 kt_rest_shown || kt_fail "no rest screen"
shown_after=$KT_WAIT_LAST_MISS
shown=$KT_WAIT_HIT
sleep 0.5
kill -STOP "$program"
stopped=$(kt_now)
sleep 16
kill -CONT "$program"
continued=$(kt_now)
echo "stopped for $(kt_elapsed "$stopped" "$continued") s"

kt_wait_until 15 kt_rest_hidden || kt_fail "the rest did not end"
# The shortest and the longest the rest can have lasted.
shortest=$(kt_elapsed "$shown" "$KT_WAIT_LAST_MISS")
longest=$(kt_elapsed "$shown_after" "$KT_WAIT_HIT")
kt_alive "$program" || kt_fail "the program ended after the continue: $(cat "$KT_TMP/program.err")"
kt_at_least "$longest" 19.5 || kt_fail "the rest ended after $longest s, before its 20 s"
kt_below "$shortest" 23 || kt_fail "the rest ended after $shortest s, not at its 20 s"
kt_wait_until 15 kt_rest_shown || kt_fail "no next rest"
kt_alive "$program" || kt_fail "the program ended: $(cat "$KT_TMP/program.err")"
grep -q "has not answered" "$KT_TMP/program.err" &&
  kt_fail "the watchdog spoke: $(cat "$KT_TMP/program.err")"
kt_pass "stopped for 16 s during a rest: the rest lasted $shortest-$longest s, and the next one came"
