# The colour and font dialogs on GTK through cCommonDialog: the colour dialog starts at the
# translated colour and hands it back on OK; a cancelled font dialog raises the cancel error
# and leaves the font as it was. Both report initialisation and closing through the hook.
source "$(dirname "$0")/../lib/session.sh"
kt_session_start
export GSETTINGS_BACKEND=memory
out=$KT_TMP/demo.out

# run_dialog TITLE KEY ARGS...: shows the dialog, presses KEY in it, waits for the results.
run_dialog() {
  local title=$1 key=$2
  shift 2
  : >"$out"
  kt_spawn "$KT_DIALOG_DEMO" --frame=0 "$@" >"$out" 2>>"$KT_TMP/demo.err"
  local demo=$KT_LAST_PID
  kt_wait_until 30 sh -c "grep -q '^event InitDialog' '$out' && [ -n \"\$(xdotool search --onlyvisible --name '^$title\$' 2>/dev/null)\" ]" ||
    kt_fail "the $title dialog did not come up: $(cat "$out")"
  local window
  window=$(xdotool search --onlyvisible --name "^$title\$" | head -1)
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  sleep 0.5
  xdotool key "$key"
  kt_wait_until 20 sh -c "! kill -0 $demo 2>/dev/null" ||
    kt_fail "the $title dialog did not return: $(cat "$out")"
}

expect_line() {
  grep -qxF -- "$1" "$out" || kt_fail "expected '$1' in: $(cat "$out")"
}

# System colour 5 (window background) is white; the dialog hands back what it started at.
# Enter on a colour swatch picks it; the dialog's own mnemonic presses Select.
run_dialog Color alt+s --mode=color --color=$((0x80000005))
expect_line "result Color=16777215"
expect_line "event WMCommand 1"
expect_line "event DialogClose"
grep -q '^error' "$out" && kt_fail "an accepted colour dialog raised: $(grep '^error' "$out")"

run_dialog Color Escape --mode=color --color=255
expect_line "error 20001 kt_dialog_demo.cCommonDialog Cancel was selected."

run_dialog Font Escape --mode=font
expect_line "error 20001 kt_dialog_demo.cCommonDialog Cancel was selected."
expect_line "event DialogClose"
# Arial is not installed here: the dialog offers the sans-serif face instead, at 9 points.
run_dialog Font alt+s --mode=font
grep -qE '^result Font=[^ ]+.* 9$' "$out" || kt_fail "no chosen font: $(cat "$out")"
expect_line "event WMCommand 1"
kt_pass "colour and font dialogs"
