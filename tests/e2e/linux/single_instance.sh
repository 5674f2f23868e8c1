# A second start ends at once and silently; the first copy keeps running.
source "$(dirname "$0")/../lib/session.sh"
kt_session_start

kt_spawn "$KT_PROGRAM"
first=$KT_LAST_PID
sleep 1
kt_alive "$first" || kt_fail "the first copy did not keep running"

timeout 20 "$KT_PROGRAM" >"$KT_TMP/second.out" 2>&1
status=$?
[[ $status -eq 0 ]] || kt_fail "the second copy ended with status $status"
[[ ! -s "$KT_TMP/second.out" ]] || kt_fail "the second copy printed: $(cat "$KT_TMP/second.out")"
kt_alive "$first" || kt_fail "the second start disturbed the first copy"

kill "$first"
kt_wait_until 10 sh -c "! kill -0 $first 2>/dev/null" || kt_fail "the first copy ignored SIGTERM"
kt_spawn "$KT_PROGRAM"
sleep 1
kt_alive "$KT_LAST_PID" || kt_fail "a new start after the first ended did not run"
kt_pass "one copy at a time"
