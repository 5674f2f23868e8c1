# A second start of the Windows program ends at once and silently; the first keeps running.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/wine_rest_screen.sh"
source "$(dirname "$0")/../lib/second_start.sh"
kt_session_start
kt_wine_start

kt_spawn "$KT_WINE" "$KT_PROGRAM"
first=$KT_LAST_PID
# The first copy holds the instance lock once its first-use rest screen is up; waiting for it
# keeps a slow Wine start from letting the second copy win the race.
kt_wait_until 120 kt_wine_rest_stays || kt_fail "the first copy showed no rest screen"
kt_alive "$first" || kt_fail "the first copy did not keep running"

kt_second_copy_ends "$first" 120 "$KT_WINE" "$KT_PROGRAM"
kt_pass "one copy at a time under Wine"
