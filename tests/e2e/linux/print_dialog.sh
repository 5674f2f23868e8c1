#!/usr/bin/env bash
# The print dialog on GTK through cCommonDialog, on a machine with no printer but GTK's own
# "Print to File": choosing it and Print hands back a device context and the copies the dialog
# started at; Escape hands back no device context and raises nothing, as a cancelled print
# dialog never does.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/dialog_demo.sh"
kt_session_start
export GSETTINGS_BACKEND=memory
kt_demo_use 30 20 "$KT_DIALOG_DEMO"
cd "$KT_TMP" || kt_fail "no case folder"
print_3=(--mode=print --flags=0 --copies=3)

# Down selects the first (only) printer, which enables Print; Alt+P presses it.
kt_demo_run Print Down alt+p -- "${print_3[@]}"
kt_expect demo "result PrinterDC=set" "result Copies=3" "event WMCommand 1" "event DialogClose"
grep -q '^error' "$KT_DEMO_OUT" && kt_fail "an accepted print dialog raised: $(grep '^error' "$KT_DEMO_OUT")"

kt_demo_run Print Escape -- "${print_3[@]}"
kt_expect demo "result PrinterDC=0" "result Copies=3" "event DialogClose"
grep -q '^error' "$KT_DEMO_OUT" && kt_fail "a cancelled print dialog raised: $(grep '^error' "$KT_DEMO_OUT")"
kt_pass "print dialog accepted with a device context and 3 copies, cancelled without one"
