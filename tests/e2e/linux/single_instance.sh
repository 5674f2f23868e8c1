# A second start ends at once and silently; the first copy keeps running.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
source "$(dirname "$0")/../lib/second_start.sh"
kt_session_start

kt_spawn "$KT_PROGRAM"
first=$KT_LAST_PID
# The first copy holds the instance lock by the time its first-use rest screen is up.
kt_wait_until 60 kt_rest_shown || kt_fail "the first copy showed no rest screen"

kt_second_copy_ends "$first" 20 "$KT_PROGRAM"
[[ ! -s "$KT_TMP/second.out" ]] || kt_fail "the second copy printed: $(cat "$KT_TMP/second.out")"
[[ $(xdotool search --onlyvisible --classname korvel-tavio | wc -l) -eq 1 ]] ||
  kt_fail "the second copy showed a window"

kill "$first"
kt_wait_until 10 sh -c "! kill -0 $first 2>/dev/null" || kt_fail "the first copy ignored SIGTERM"
# The demonstration has stored the standard lengths, so the new copy works quietly on.
kt_spawn "$KT_PROGRAM"
sleep 2
kt_alive "$KT_LAST_PID" || kt_fail "a new start after the first ended did not run"
kt_pass "one copy at a time"
