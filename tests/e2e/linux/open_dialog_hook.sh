# The open-file dialog through cCommonDialog with the hook and a preview frame: a typed path
# comes back with the InitDialog, FileChange and DialogClose events, the frame sits in the
# dialog's added strip; Escape gives the cancel results; a refusing ConfirmOK keeps it open.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/dialog_demo.sh"
source "$(dirname "$0")/../lib/open_dialog_steps.sh"
kt_session_start
export GSETTINGS_BACKEND=memory

pics=$KT_TMP/pics
mkdir -p "$pics"
printf 'x' >"$pics/cat.jpg"
printf 'y' >"$pics/dog.gif"
kt_demo_use 30 20 "$KT_DIALOG_DEMO"
KT_OPEN_READY='event InitDialog'
KT_OPEN_FOLDER=$pics

# 1. Type a path and press Enter.
kt_open_start
# The frame: a 140 x 215 child window in the right-hand part of the dialog.
read -r dialog_width < <(xwininfo -id "$KT_DEMO_WINDOW" | awk '/Width:/ {print $2}')
frame=$(xwininfo -tree -id "$KT_DEMO_WINDOW" | grep -E ' 140x215\+[0-9]+\+[0-9]+ ')
[[ -n "$frame" ]] || kt_fail "no 140x215 frame inside the dialog: $(xwininfo -tree -id "$KT_DEMO_WINDOW")"
frame_x=$(sed -E 's/.* 140x215\+([0-9]+)\+([0-9]+) .*/\1/' <<<"$frame")
frame_y=$(sed -E 's/.* 140x215\+([0-9]+)\+([0-9]+) .*/\2/' <<<"$frame")
((frame_x + 140 <= dialog_width && frame_x >= dialog_width - 145 - 20)) ||
  kt_fail "the frame is at x=$frame_x in a dialog $dialog_width wide"
((frame_y >= 0 && frame_y < 100)) || kt_fail "the frame is at y=$frame_y"
# Clicks on it reach the frame, in its own coordinates.
abs_x=$(sed -E 's/.* 140x215\+[0-9]+\+[0-9]+ +\+(-?[0-9]+)\+(-?[0-9]+).*/\1/' <<<"$frame")
abs_y=$(sed -E 's/.* 140x215\+[0-9]+\+[0-9]+ +\+(-?[0-9]+)\+(-?[0-9]+).*/\2/' <<<"$frame")
xdotool mousemove $((abs_x + 30)) $((abs_y + 40)) click 1
kt_wait_until 10 grep -qx 'frame-click 30 40' "$KT_DEMO_OUT" || kt_fail "the click did not reach the frame: $(cat "$KT_DEMO_OUT")"
xdotool windowactivate --sync "$KT_DEMO_WINDOW" 2>/dev/null
# Owned by the program's window and kept above it.
owner=$(awk '/^owner / {print $2}' "$KT_DEMO_OUT")
xprop -id "$KT_DEMO_WINDOW" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$owner")" ||
  kt_fail "the dialog is not transient for its owner $owner: $(xprop -id "$KT_DEMO_WINDOW" WM_TRANSIENT_FOR)"
xprop -id "$KT_DEMO_WINDOW" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || kt_fail "the dialog is not kept above"
xdotool type --delay 30 "$pics/dog.gif"
# Let the name box finish its completion before Enter.
sleep 0.5
xdotool key Return
kt_demo_finish
kt_expect demo "result Filename=$pics/dog.gif" \
  "result FileTitle=dog.gif" \
  "result FilterIndex=1" \
  "result Filter=所有(*.jpg;*.jpeg;*.gif;*.bmp;*.dib)|*.jpg;*.jpeg;*.gif;*.bmp;*.dib*" \
  "event ConfirmOK accepted" \
  "event FileChange $pics/dog.gif" \
  "frame-home -300 0"
kt_open_check_event_order
grep -q '^error' "$KT_DEMO_OUT" && kt_fail "an accepted dialog raised: $(grep '^error' "$KT_DEMO_OUT")"

# 2. Escape: the cancel results, and with CancelError the cancel error.
kt_open_step_cancel

# 3. A ConfirmOK handler that refuses keeps the dialog open; the next OK closes it.
kt_open_step_refused_ok "$pics/cat.jpg" 1
# 4. A Chinese folder and file name come back whole, without trailing NULs.
mkdir -p "$KT_TMP/图片"
printf 'z' >"$KT_TMP/图片/猫咪.jpg"
kt_open_start
kt_type_text 40 "$KT_TMP/图片/猫咪.jpg"
sleep 0.5
xdotool key Return
kt_demo_finish
kt_expect demo "result Filename=$KT_TMP/图片/猫咪.jpg" \
  "result FileTitle=猫咪.jpg"

# 5. Multiple selection: both files, the folder and the names in the one result.
kt_open_start --flags=512 --filter='All|*'
xdotool key ctrl+a
sleep 0.5
xdotool key Return
kt_demo_finish
kt_expect demo "result Filename=${pics}cat.jpgdog.gif" \
  "result Parsed dir=$pics files=cat.jpg,dog.gif count=2" \
  "result flags=524832"
# A typed name that does not exist is refused with multiple selection too, when the file must
# exist: the problem is shown and the dialog stays.
kt_open_start --flags=$((512 + 4096)) --filter='All|*'
xdotool type --delay 30 "$pics/missing.jpg"
sleep 0.5
xdotool key Return
kt_wait_until 10 kt_demo_window_count_is "$KT_OPEN_TITLE" 2 ||
  kt_fail "no problem shown for a missing file: $(cat "$KT_DEMO_OUT")"
problem=$(kt_demo_windows "$KT_OPEN_TITLE" | grep -vx "$KT_DEMO_WINDOW" | head -1)
xdotool windowactivate --sync "$problem" 2>/dev/null
xdotool key Escape
kt_wait_until 10 kt_demo_window_count_is "$KT_OPEN_TITLE" 1 ||
  kt_fail "the problem did not go away"
kt_alive "$KT_DEMO_PID" || kt_fail "a missing file closed the dialog"
grep -q '^event ConfirmOK' "$KT_DEMO_OUT" && kt_fail "OK went through for a missing file"
# Back in the dialog the name box takes the first Escape (as after any problem shown); a
# following one cancels.
for _ in 1 2 3; do
  kt_alive "$KT_DEMO_PID" || break
  xdotool windowactivate --sync "$KT_DEMO_WINDOW" 2>/dev/null
  xdotool key Escape
  sleep 1
done
kt_demo_finish
kt_expect demo "result Filename="

# 6. Bad input: a name longer than the buffer fails before any dialog opens; an empty title,
# a folder that does not exist and a filter without a pattern still give a usable dialog.
kt_open_step_name_too_long
kt_demo_start Open '' --title= --initdir=/nonexistent/folder --filter=Lonely
xdotool key Escape
kt_demo_finish
kt_expect demo "result FilterIndex=-1" \
  "result Filename="
kt_pass "the hooked open dialog reports its events and results"
