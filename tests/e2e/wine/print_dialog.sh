#!/usr/bin/env bash
# The Windows print dialog through cCommonDialog under Wine, on a prefix with no printer: the
# system says so, and the call returns with no device context, the copies unchanged and
# nothing raised, as a print dialog that fails or is cancelled never raises.
source "$(dirname "$0")/../lib/session.sh"
kt_session_start
kt_wine_start
out=$KT_TMP/demo.out

kt_spawn "$KT_WINE" "$KT_DIALOG_DEMO" --frame=0 --mode=print --flags=0 --copies=3 >"$out" 2>>"$KT_TMP/demo.err"
demo=$KT_LAST_PID
kt_wait_until 90 sh -c "[ -n \"\$(xdotool search --onlyvisible --name '^Print\$' 2>/dev/null)\" ]" ||
  kt_fail "no print dialog or message came up: $(cat "$out")"
window=$(xdotool search --onlyvisible --name '^Print$' | head -1)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.5
xdotool key Return
kt_wait_until 30 sh -c "! kill -0 $demo 2>/dev/null" || kt_fail "the print dialog did not return: $(cat "$out")"

grep -qxF "result PrinterDC=0" "$out" || kt_fail "a device context came back with no printer: $(cat "$out")"
grep -qxF "result Copies=3" "$out" || kt_fail "the copies changed: $(cat "$out")"
grep -q '^error' "$out" && kt_fail "the print dialog raised: $(grep '^error' "$out")"
kt_pass "no printer: no device context, copies unchanged, nothing raised"
