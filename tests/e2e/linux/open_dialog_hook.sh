# The open-file dialog through cCommonDialog with the hook and a preview frame: a typed path
# comes back with the InitDialog, FileChange and DialogClose events, the frame sits in the
# dialog's added strip; Escape gives the cancel results; a refusing ConfirmOK keeps it open.
source "$(dirname "$0")/../lib/session.sh"
kt_session_start
export GSETTINGS_BACKEND=memory

pics=$KT_TMP/pics
mkdir -p "$pics"
printf 'x' >"$pics/cat.jpg"
printf 'y' >"$pics/dog.gif"
out=$KT_TMP/demo.out

dialog_window() {
  xdotool search --onlyvisible --name '^请选择文件$' 2>/dev/null | head -1
}

# start_demo ARGS...: shows the dialog and waits until it is up and has initialised.
start_demo() {
  : >"$out"
  kt_spawn "$KT_DIALOG_DEMO" --initdir="$pics" "$@" >"$out" 2>>"$KT_TMP/demo.err"
  demo=$KT_LAST_PID
  kt_wait_until 30 sh -c "grep -q '^event InitDialog' '$out' && [ -n \"\$(xdotool search --onlyvisible --name '^请选择文件\$' 2>/dev/null)\" ]" ||
    kt_fail "the dialog did not come up: $(cat "$out")"
  window=$(dialog_window)
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
}

finish_demo() {
  kt_wait_until 20 sh -c "! kill -0 $demo 2>/dev/null" || kt_fail "the dialog call did not return: $(cat "$out")"
  grep -q '^result flags=' "$out" || kt_fail "no results: $(cat "$out")"
}

expect_line() {
  grep -qxF -- "$1" "$out" || kt_fail "expected '$1' in: $(cat "$out")"
}

# 1. Type a path and press Enter.
start_demo
# The frame: a 140 x 215 child window in the right-hand part of the dialog.
read -r dialog_width < <(xwininfo -id "$window" | awk '/Width:/ {print $2}')
frame=$(xwininfo -tree -id "$window" | grep -E ' 140x215\+[0-9]+\+[0-9]+ ')
[[ -n "$frame" ]] || kt_fail "no 140x215 frame inside the dialog: $(xwininfo -tree -id "$window")"
frame_x=$(sed -E 's/.* 140x215\+([0-9]+)\+([0-9]+) .*/\1/' <<<"$frame")
frame_y=$(sed -E 's/.* 140x215\+([0-9]+)\+([0-9]+) .*/\2/' <<<"$frame")
((frame_x + 140 <= dialog_width && frame_x >= dialog_width - 145 - 20)) ||
  kt_fail "the frame is at x=$frame_x in a dialog $dialog_width wide"
((frame_y >= 0 && frame_y < 100)) || kt_fail "the frame is at y=$frame_y"
# Clicks on it reach the frame, in its own coordinates.
abs_x=$(sed -E 's/.* 140x215\+[0-9]+\+[0-9]+ +\+(-?[0-9]+)\+(-?[0-9]+).*/\1/' <<<"$frame")
abs_y=$(sed -E 's/.* 140x215\+[0-9]+\+[0-9]+ +\+(-?[0-9]+)\+(-?[0-9]+).*/\2/' <<<"$frame")
xdotool mousemove $((abs_x + 30)) $((abs_y + 40)) click 1
kt_wait_until 10 grep -qx 'frame-click 30 40' "$out" || kt_fail "the click did not reach the frame: $(cat "$out")"
xdotool windowactivate --sync "$window" 2>/dev/null
# Owned by the program's window and kept above it.
owner=$(awk '/^owner / {print $2}' "$out")
xprop -id "$window" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$owner")" ||
  kt_fail "the dialog is not transient for its owner $owner: $(xprop -id "$window" WM_TRANSIENT_FOR)"
xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || kt_fail "the dialog is not kept above"
xdotool type --delay 30 "$pics/dog.gif"
# Let the name box finish its completion before Enter.
sleep 0.5
xdotool key Return
finish_demo
expect_line "result Filename=$pics/dog.gif"
expect_line "result FileTitle=dog.gif"
expect_line "result FilterIndex=1"
expect_line "result Filter=所有(*.jpg;*.jpeg;*.gif;*.bmp;*.dib)|*.jpg;*.jpeg;*.gif;*.bmp;*.dib*"
expect_line "event ConfirmOK accepted"
expect_line "event FileChange $pics/dog.gif"
expect_line "frame-home -300 0"
order=$(grep -E '^event (InitDialog|FileChange|DialogClose)' "$out" | cut -d' ' -f2 | uniq | tr '\n' ' ')
[[ "$order" == "InitDialog FileChange DialogClose " ]] || kt_fail "events in the order: $order"
grep -q '^error' "$out" && kt_fail "an accepted dialog raised: $(grep '^error' "$out")"

# 2. Escape: the cancel results, and with CancelError the cancel error.
start_demo
xdotool key Escape
finish_demo
expect_line "result Filename="
expect_line "result FileTitle="
expect_line "result FilterIndex=-1"
expect_line "result Filter="
expect_line "result flags=0"
expect_line "error 20001 kt_dialog_demo.cCommonDialog Cancel was selected."
expect_line "event DialogClose"

# 3. A ConfirmOK handler that refuses keeps the dialog open; the next OK closes it.
start_demo --refuse-ok=1
xdotool type --delay 30 "$pics/cat.jpg"
# Let the name box finish its completion before Enter.
sleep 0.5
xdotool key Return
kt_wait_until 10 grep -q '^event ConfirmOK refused' "$out" || kt_fail "OK was not offered: $(cat "$out")"
sleep 1
kt_alive "$demo" || kt_fail "a refused OK closed the dialog"
[[ -n "$(dialog_window)" ]] || kt_fail "a refused OK hid the dialog"
grep -q '^event DialogClose' "$out" && kt_fail "a refused OK destroyed the dialog"
xdotool windowactivate --sync "$(dialog_window)" 2>/dev/null
# The typed path is still in the name box.
xdotool key Return
finish_demo
expect_line "event ConfirmOK accepted"
expect_line "result Filename=$pics/cat.jpg"
# 4. A Chinese folder and file name come back whole, without trailing NULs.
mkdir -p "$KT_TMP/图片"
printf 'z' >"$KT_TMP/图片/猫咪.jpg"
start_demo
xdotool type --delay 40 "$KT_TMP/图片/猫咪.jpg"
sleep 0.5
xdotool key Return
finish_demo
expect_line "result Filename=$KT_TMP/图片/猫咪.jpg"
expect_line "result FileTitle=猫咪.jpg"

# 5. Multiple selection: both files, the folder and the names in the one result.
start_demo --flags=512 --filter='All|*'
xdotool key ctrl+a
sleep 0.5
xdotool key Return
finish_demo
expect_line "result Filename=${pics}cat.jpgdog.gif"
expect_line "result Parsed dir=$pics files=cat.jpg,dog.gif count=2"
expect_line "result flags=524832"
# A typed name that does not exist is refused with multiple selection too, when the file must
# exist: the problem is shown and the dialog stays.
start_demo --flags=$((512 + 4096)) --filter='All|*'
xdotool type --delay 30 "$pics/missing.jpg"
sleep 0.5
xdotool key Return
kt_wait_until 10 sh -c "xdotool search --onlyvisible --name '^请选择文件\$' | wc -l | grep -q '^2$'" ||
  kt_fail "no problem shown for a missing file: $(cat "$out")"
problem=$(xdotool search --onlyvisible --name '^请选择文件$' | grep -vx "$window" | head -1)
xdotool windowactivate --sync "$problem" 2>/dev/null
xdotool key Escape
kt_wait_until 10 sh -c "xdotool search --onlyvisible --name '^请选择文件\$' | wc -l | grep -q '^1$'" ||
  kt_fail "the problem did not go away"
kt_alive "$demo" || kt_fail "a missing file closed the dialog"
grep -q '^event ConfirmOK' "$out" && kt_fail "OK went through for a missing file"
# Back in the dialog the name box takes the first Escape (as after any problem shown); a
# following one cancels.
for _ in 1 2 3; do
  kt_alive "$demo" || break
  xdotool windowactivate --sync "$window" 2>/dev/null
  xdotool key Escape
  sleep 1
done
finish_demo
expect_line "result Filename="

# 6. Bad input: a name longer than the buffer fails before any dialog opens; an empty title,
# a folder that does not exist and a filter without a pattern still give a usable dialog.
: >"$out"
timeout 30 "$KT_DIALOG_DEMO" --filename="$(printf 'x%.0s' {1..261})" >"$out" 2>>"$KT_TMP/demo.err" ||
  kt_fail "the long name ended the program: $(cat "$out")"
expect_line "error 5 kt_dialog_demo.cCommonDialog Invalid procedure call or argument"
grep -q '^event' "$out" && kt_fail "a dialog opened for a name too long: $(cat "$out")"
: >"$out"
kt_spawn "$KT_DIALOG_DEMO" --title= --initdir=/nonexistent/folder --filter=Lonely >"$out" 2>>"$KT_TMP/demo.err"
demo=$KT_LAST_PID
kt_wait_until 30 sh -c "[ -n \"\$(xdotool search --onlyvisible --name '^Open\$' 2>/dev/null)\" ]" ||
  kt_fail "no dialog with the default title: $(cat "$out")"
xdotool windowactivate --sync "$(xdotool search --onlyvisible --name '^Open$' | head -1)" 2>/dev/null
xdotool key Escape
finish_demo
expect_line "result FilterIndex=-1"
expect_line "result Filename="
kt_pass "the hooked open dialog reports its events and results"
