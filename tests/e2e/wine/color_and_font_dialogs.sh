# The Windows colour and font dialogs through cCommonDialog under Wine: OK in the colour
# dialog hands back a colour, Escape raises the cancel error, and so does a cancelled font
# dialog. All report initialisation and closing through their hooks. (Wine's colour dialog
# selects no swatch for the start colour, so OK returns its own choice, not the start.)
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/dialog_demo.sh"
kt_session_start
kt_wine_start
# Wine takes longer to bring a dialog up and to return from it.
kt_demo_use 90 30 "$KT_WINE" "$KT_DIALOG_DEMO"

kt_demo_run Color Return -- --mode=color --color=$((0x80000005))
grep -qE '^result Color=[0-9]+$' "$KT_DEMO_OUT" || kt_fail "no colour came back: $(cat "$KT_DEMO_OUT")"
kt_expect demo "event WMCommand 1" "event DialogClose"
grep -q '^error' "$KT_DEMO_OUT" && kt_fail "an accepted colour dialog raised: $(grep '^error' "$KT_DEMO_OUT")"

kt_demo_cancel_raises Color --mode=color --color=255
kt_expect demo "event WMCommand 2"

kt_demo_cancel_raises Font --mode=font
kt_expect demo "event DialogClose"
kt_pass "colour and font dialogs under Wine"
