#!/usr/bin/env bash
# Time without input counts as rest, through the X server's idle counter: with 2 s of work and
# 10 s of rest stored and no input, rests come and go until a minute without input has passed;
# then the person is away, and no rest comes however many work periods would have run out.
# Input (a pointer move through XTEST) brings the person back after more than a rest's length
# away: a full fresh work period runs before the next rest.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
kt_session_start 1024x768
kt_store_settings 2 10

# The idle counter counts from the last input; this is it.
xdotool mousemove 500 400
last_input=$(kt_now)
kt_spawn "$KT_PROGRAM"
program=$KT_LAST_PID
kt_wait_until 30 kt_rest_shown || kt_fail "no first rest"

# A minute without input, then at most a rest that was running runs out.
sleep 61
kt_wait_until 15 kt_rest_hidden || kt_fail "the rest screen stayed up"
# Away: the 2 s work periods run out no more.
for _ in 1 2 3 4 5 6; do
  sleep 0.5
  kt_rest_hidden || kt_fail "a rest came after $(kt_elapsed "$last_input" "$(kt_now)") s without input"
done
xdotool mousemove 520 420
back=$(kt_now)
kt_wait_until 15 kt_rest_shown || kt_fail "no rest after the input"
shown=$(kt_now)
kt_at_least "$(kt_elapsed "$back" "$shown")" 1.8 ||
  kt_fail "the rest came $(kt_elapsed "$back" "$shown") s after the input, before a full work period"
kt_alive "$program" || kt_fail "the program ended"
kt_pass "away after a minute without input; back on input, the rest $(kt_elapsed "$back" "$shown") s later"
