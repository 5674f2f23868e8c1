#!/usr/bin/env bash
# The Windows print dialog through cCommonDialog under Wine, on a prefix with no printer: the
# system says so, and the call returns with no device context, the copies unchanged and
# nothing raised, as a print dialog that fails or is cancelled never raises.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/dialog_demo.sh"
kt_session_start
kt_wine_start
kt_demo_use 90 30 "$KT_WINE" "$KT_DIALOG_DEMO"

# With no printer, what comes up may be Wine's message rather than the dialog: only a window
# titled Print is awaited, no InitDialog.
kt_demo_start Print '' --frame=0 --mode=print --flags=0 --copies=3
xdotool key Return
kt_demo_returned

grep -qxF "result PrinterDC=0" "$KT_DEMO_OUT" || kt_fail "a device context came back with no printer: $(cat "$KT_DEMO_OUT")"
grep -qxF "result Copies=3" "$KT_DEMO_OUT" || kt_fail "the copies changed: $(cat "$KT_DEMO_OUT")"
grep -q '^error' "$KT_DEMO_OUT" && kt_fail "the print dialog raised: $(grep '^error' "$KT_DEMO_OUT")"
kt_pass "no printer: no device context, copies unchanged, nothing raised"
