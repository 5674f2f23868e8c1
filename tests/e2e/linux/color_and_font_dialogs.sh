# The colour and font dialogs on GTK through cCommonDialog: the colour dialog starts at the
# translated colour and hands it back on OK; a cancelled font dialog raises the cancel error
# and leaves the font as it was. Both report initialisation and closing through the hook.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/dialog_demo.sh"
kt_session_start
export GSETTINGS_BACKEND=memory
kt_demo_use 30 20 "$KT_DIALOG_DEMO"

# System colour 5 (window background) is white; the dialog hands back what it started at.
# Enter on a colour swatch picks it; the dialog's own mnemonic presses Select.
kt_demo_run Color alt+s -- --mode=color --color=$((0x80000005))
kt_expect demo "result Color=16777215" "event WMCommand 1" "event DialogClose"
grep -q '^error' "$KT_DEMO_OUT" && kt_fail "an accepted colour dialog raised: $(grep '^error' "$KT_DEMO_OUT")"

kt_demo_cancel_raises Color --mode=color --color=255

kt_demo_cancel_raises Font --mode=font
kt_expect demo "event DialogClose"
# Arial is not installed here: the dialog offers the sans-serif face instead, at 9 points.
kt_demo_run Font alt+s -- --mode=font
grep -qE '^result Font=[^ ]+.* 9$' "$KT_DEMO_OUT" || kt_fail "no chosen font: $(cat "$KT_DEMO_OUT")"
kt_expect demo "event WMCommand 1"
kt_pass "colour and font dialogs"
