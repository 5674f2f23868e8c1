# A second start of the Windows program ends at once and silently; the first keeps running.
source "$(dirname "$0")/../lib/session.sh"
kt_session_start
kt_wine_start

kt_spawn "$KT_WINE" "$KT_PROGRAM"
first=$KT_LAST_PID
sleep 3
kt_alive "$first" || kt_fail "the first copy did not keep running"

timeout 60 "$KT_WINE" "$KT_PROGRAM"
status=$?
[[ $status -eq 0 ]] || kt_fail "the second copy ended with status $status"
kt_alive "$first" || kt_fail "the second start disturbed the first copy"
kt_pass "one copy at a time under Wine"
