# A second start of the Windows program ends at once and silently; the first keeps running.
source "$(dirname "$0")/../lib/session.sh"
kt_session_start
kt_wine_start

kt_spawn "$KT_WINE" "$KT_PROGRAM"
first=$KT_LAST_PID
# A copied prefix may first be brought up to date by wineboot; on a loaded machine that takes
# a while, so wait for it instead of guessing a delay.
kt_wait_until 120 kt_wine_settled || kt_fail "Wine did not settle"
kt_alive "$first" || kt_fail "the first copy did not keep running"

timeout 120 "$KT_WINE" "$KT_PROGRAM"
status=$?
[[ $status -eq 0 ]] || kt_fail "the second copy ended with status $status"
kt_alive "$first" || kt_fail "the second start disturbed the first copy"
kt_pass "one copy at a time under Wine"
