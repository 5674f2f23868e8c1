# The Windows colour and font dialogs through cCommonDialog under Wine: OK in the colour
# dialog hands back a colour, Escape raises the cancel error, and so does a cancelled font
# dialog. All report initialisation and closing through their hooks. (Wine's colour dialog
# selects no swatch for the start colour, so OK returns its own choice, not the start.)
source "$(dirname "$0")/../lib/session.sh"
kt_session_start
kt_wine_start
out=$KT_TMP/demo.out

# run_dialog TITLE KEY ARGS...: shows the dialog, presses KEY in it, waits for the results.
run_dialog() {
  local title=$1 key=$2
  shift 2
  : >"$out"
  kt_spawn "$KT_WINE" "$KT_DIALOG_DEMO" --frame=0 "$@" >"$out" 2>>"$KT_TMP/demo.err"
  local demo=$KT_LAST_PID
  kt_wait_until 90 sh -c "grep -q '^event InitDialog' '$out' && [ -n \"\$(xdotool search --onlyvisible --name '^$title\$' 2>/dev/null)\" ]" ||
    kt_fail "the $title dialog did not come up: $(cat "$out")"
  local window
  window=$(xdotool search --onlyvisible --name "^$title\$" | head -1)
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  sleep 0.5
  xdotool key "$key"
  kt_wait_until 30 sh -c "! kill -0 $demo 2>/dev/null" ||
    kt_fail "the $title dialog did not return: $(cat "$out")"
}

expect_line() {
  grep -qxF -- "$1" "$out" || kt_fail "expected '$1' in: $(cat "$out")"
}

run_dialog Color Return --mode=color --color=$((0x80000005))
grep -qE '^result Color=[0-9]+$' "$out" || kt_fail "no colour came back: $(cat "$out")"
expect_line "event WMCommand 1"
expect_line "event DialogClose"
grep -q '^error' "$out" && kt_fail "an accepted colour dialog raised: $(grep '^error' "$out")"

run_dialog Color Escape --mode=color --color=255
expect_line "error 20001 kt_dialog_demo.cCommonDialog Cancel was selected."
expect_line "event WMCommand 2"

run_dialog Font Escape --mode=font
expect_line "error 20001 kt_dialog_demo.cCommonDialog Cancel was selected."
expect_line "event DialogClose"
kt_pass "colour and font dialogs under Wine"
