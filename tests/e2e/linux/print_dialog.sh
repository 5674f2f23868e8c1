#!/usr/bin/env bash
# The print dialog on GTK through cCommonDialog, on a machine with no printer but GTK's own
# "Print to File": choosing it and Print hands back a device context and the copies the dialog
# started at; Escape hands back no device context and raises nothing, as a cancelled print
# dialog never does.
source "$(dirname "$0")/../lib/session.sh"
kt_session_start
export GSETTINGS_BACKEND=memory
out=$KT_TMP/demo.out
cd "$KT_TMP" || kt_fail "no case folder"

# run_print KEYS...: shows the print dialog for 3 copies, presses KEYS in it, waits for it.
run_print() {
  : >"$out"
  kt_spawn "$KT_DIALOG_DEMO" --frame=0 --mode=print --flags=0 --copies=3 >"$out" 2>>"$KT_TMP/demo.err"
  local demo=$KT_LAST_PID
  kt_wait_until 30 sh -c "grep -q '^event InitDialog' '$out' && [ -n \"\$(xdotool search --onlyvisible --name '^Print\$' 2>/dev/null)\" ]" ||
    kt_fail "the print dialog did not come up: $(cat "$out")"
  local window
  window=$(xdotool search --onlyvisible --name '^Print$' | head -1)
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  sleep 0.5
  local key
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.3
  done
  kt_wait_until 20 sh -c "! kill -0 $demo 2>/dev/null" ||
    kt_fail "the print dialog did not return: $(cat "$out")"
}

expect_line() {
  grep -qxF -- "$1" "$out" || kt_fail "expected '$1' in: $(cat "$out")"
}

# Down selects the first (only) printer, which enables Print; Alt+P presses it.
run_print Down alt+p
expect_line "result PrinterDC=set"
expect_line "result Copies=3"
expect_line "event WMCommand 1"
expect_line "event DialogClose"
grep -q '^error' "$out" && kt_fail "an accepted print dialog raised: $(grep '^error' "$out")"

run_print Escape
expect_line "result PrinterDC=0"
expect_line "result Copies=3"
expect_line "event DialogClose"
grep -q '^error' "$out" && kt_fail "a cancelled print dialog raised: $(grep '^error' "$out")"
kt_pass "print dialog accepted with a device context and 3 copies, cancelled without one"
