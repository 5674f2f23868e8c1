# The Windows open-file dialog through cCommonDialog with the hook and a preview frame, under
# Wine: a typed path comes back with the InitDialog, FileChange and DialogClose events and
# the frame sits in the dialog's added strip; Escape gives the cancel results; a refusing
# ConfirmOK keeps the dialog open. Wine returns from the call about 2 s after OK or Escape.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/dialog_demo.sh"
source "$(dirname "$0")/../lib/open_dialog_steps.sh"
kt_session_start
kt_wine_start

pics=$KT_TMP/pics
mkdir -p "$pics"
printf 'x' >"$pics/cat.jpg"
printf 'y' >"$pics/dog.gif"
wpics=$(winepath -w "$pics" 2>/dev/null)
[[ -n "$wpics" ]] || kt_fail "winepath gave no Windows path for $pics"
# Wine takes longer to bring a dialog up and to return from it.
kt_demo_use 90 30 "$KT_WINE" "$KT_DIALOG_DEMO"
# The demo prints where its frame stands on the screen once Wine has shown the dialog.
KT_OPEN_READY=frame-on-screen
KT_OPEN_FOLDER=$wpics

# 1. Type a path and press Enter.
kt_open_start
# The frame is a child of the dialog, at the old client width less one, 6 down, 140 x 215:
# the strip that widening by 145 pixels added.
read -r _ x y w h _ cw _ _ parent < <(grep '^frame-in-dialog' "$KT_DEMO_OUT")
[[ "$w $h $y $parent" == "140 215 6 dialog" ]] || kt_fail "frame placed as: $(grep '^frame-in-dialog' "$KT_DEMO_OUT")"
((x == cw - 146)) || kt_fail "frame at x=$x in a client area $cw wide"
# And it shows there: its colour is on the screen inside the dialog.
read -r _ left top right bottom < <(grep '^frame-on-screen' "$KT_DEMO_OUT")
colour=$(import -window root -crop "1x1+$(((left + right) / 2))+$(((top + bottom) / 2))" txt:- 2>/dev/null | tail -1)
[[ "$colour" == *"srgb(51,102,230)"* ]] || kt_fail "the frame's middle shows $colour"
# Clicks on it reach the frame, in its own coordinates.
xdotool mousemove $((left + 30)) $((top + 40)) click 1
kt_wait_until 10 grep -qx 'frame-click 30 40' "$KT_DEMO_OUT" || kt_fail "the click did not reach the frame: $(cat "$KT_DEMO_OUT")"
xdotool windowactivate --sync "$KT_DEMO_WINDOW" 2>/dev/null
xdotool type --delay 40 "$wpics\\dog.gif"
# Let the name box finish its completion before Enter.
sleep 0.5
xdotool key Return
kt_demo_finish
kt_expect demo "result Filename=$wpics\\dog.gif" \
  "result FileTitle=dog.gif" \
  "result FilterIndex=1" \
  "result Filter=所有(*.jpg;*.jpeg;*.gif;*.bmp;*.dib)|*.jpg;*.jpeg;*.gif;*.bmp;*.dib*" \
  "event ConfirmOK accepted" \
  "frame-home -300 0"
kt_open_check_event_order
grep -q '^error' "$KT_DEMO_OUT" && kt_fail "an accepted dialog raised: $(grep '^error' "$KT_DEMO_OUT")"

# 2. Escape: the cancel results, and with CancelError the cancel error.
kt_open_step_cancel

# 3. A ConfirmOK handler that refuses keeps the dialog open; the next OK closes it. Wine
# returns from the call about 2 s after OK.
kt_open_step_refused_ok "$wpics\\cat.jpg" 3
# 4. A Chinese folder and file name, given as the starting folder and name, come back whole.
mkdir -p "$KT_TMP/图片"
printf 'z' >"$KT_TMP/图片/猫咪.jpg"
wchinese=$(winepath -w "$KT_TMP/图片" 2>/dev/null)
kt_demo_start "$KT_OPEN_TITLE" "$KT_OPEN_READY" --initdir="$wchinese" --filename=猫咪.jpg
xdotool key Return
kt_demo_finish
kt_expect demo "result Filename=$wchinese\\猫咪.jpg" \
  "result FileTitle=猫咪.jpg"

# 5. Multiple selection, typed as quoted names: the folder and both names in one result.
kt_open_start --flags=512 --filter='All|*.*'
xdotool type --delay 40 '"cat.jpg" "dog.gif"'
sleep 0.5
xdotool key Return
kt_demo_finish
kt_expect demo "result Filename=${wpics}cat.jpgdog.gif" \
  "result Parsed dir=$wpics files=cat.jpg,dog.gif count=2"

# 6. Bad input: a name longer than the buffer fails before any dialog opens; an empty title,
# a folder that does not exist and a filter without a pattern still give a usable dialog.
kt_open_step_name_too_long
kt_demo_start Open 'event InitDialog' --title= --initdir='C:\nonexistent\folder' --filter=Lonely
xdotool key Escape
kt_demo_finish
kt_expect demo "result FilterIndex=-1" \
  "result Filename="
kt_pass "the hooked Windows open dialog reports its events and results"
