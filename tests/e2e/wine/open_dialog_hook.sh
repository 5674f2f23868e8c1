# The Windows open-file dialog through cCommonDialog with the hook and a preview frame, under
# Wine: a typed path comes back with the InitDialog, FileChange and DialogClose events and
# the frame sits in the dialog's added strip; Escape gives the cancel results; a refusing
# ConfirmOK keeps the dialog open. Wine returns from the call about 2 s after OK or Escape.
source "$(dirname "$0")/../lib/session.sh"
kt_session_start
kt_wine_start

pics=$KT_TMP/pics
mkdir -p "$pics"
printf 'x' >"$pics/cat.jpg"
printf 'y' >"$pics/dog.gif"
wpics=$(winepath -w "$pics" 2>/dev/null)
[[ -n "$wpics" ]] || kt_fail "winepath gave no Windows path for $pics"
out=$KT_TMP/demo.out

dialog_window() {
  xdotool search --onlyvisible --name '^请选择文件$' 2>/dev/null | head -1
}

start_demo() {
  : >"$out"
  kt_spawn "$KT_WINE" "$KT_DIALOG_DEMO" --initdir="$wpics" "$@" >"$out" 2>>"$KT_TMP/demo.err"
  demo=$KT_LAST_PID
  kt_wait_until 90 sh -c "grep -q '^frame-on-screen' '$out' && [ -n \"\$(xdotool search --onlyvisible --name '^请选择文件\$' 2>/dev/null)\" ]" ||
    kt_fail "the dialog did not come up: $(cat "$out")"
  window=$(dialog_window)
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  sleep 0.5
}

finish_demo() {
  kt_wait_until 30 sh -c "! kill -0 $demo 2>/dev/null" ||
    kt_fail "the dialog call did not return: $(cat "$out")"
  grep -q '^result flags=' "$out" || kt_fail "no results: $(cat "$out")"
}

expect_line() {
  grep -qxF -- "$1" "$out" || kt_fail "expected '$1' in: $(cat "$out")"
}

# 1. Type a path and press Enter.
start_demo
# The frame is a child of the dialog, at the old client width less one, 6 down, 140 x 215:
# the strip that widening by 145 pixels added.
read -r _ x y w h _ cw _ _ parent < <(grep '^frame-in-dialog' "$out")
[[ "$w $h $y $parent" == "140 215 6 dialog" ]] || kt_fail "frame placed as: $(grep '^frame-in-dialog' "$out")"
((x == cw - 146)) || kt_fail "frame at x=$x in a client area $cw wide"
# And it shows there: its colour is on the screen inside the dialog.
read -r _ left top right bottom < <(grep '^frame-on-screen' "$out")
colour=$(import -window root -crop "1x1+$(((left + right) / 2))+$(((top + bottom) / 2))" txt:- 2>/dev/null | tail -1)
[[ "$colour" == *"srgb(51,102,230)"* ]] || kt_fail "the frame's middle shows $colour"
# Clicks on it reach the frame, in its own coordinates.
xdotool mousemove $((left + 30)) $((top + 40)) click 1
kt_wait_until 10 grep -qx 'frame-click 30 40' "$out" || kt_fail "the click did not reach the frame: $(cat "$out")"
xdotool windowactivate --sync "$window" 2>/dev/null
xdotool type --delay 40 "$wpics\\dog.gif"
# Let the name box finish its completion before Enter.
sleep 0.5
xdotool key Return
finish_demo
expect_line "result Filename=$wpics\\dog.gif"
expect_line "result FileTitle=dog.gif"
expect_line "result FilterIndex=1"
expect_line "result Filter=所有(*.jpg;*.jpeg;*.gif;*.bmp;*.dib)|*.jpg;*.jpeg;*.gif;*.bmp;*.dib*"
expect_line "event ConfirmOK accepted"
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
xdotool type --delay 40 "$wpics\\cat.jpg"
# Let the name box finish its completion before Enter.
sleep 0.5
xdotool key Return
kt_wait_until 10 grep -q '^event ConfirmOK refused' "$out" || kt_fail "OK was not offered: $(cat "$out")"
sleep 3
kt_alive "$demo" || kt_fail "a refused OK closed the dialog"
[[ -n "$(dialog_window)" ]] || kt_fail "a refused OK hid the dialog"
grep -q '^event DialogClose' "$out" && kt_fail "a refused OK destroyed the dialog"
xdotool windowactivate --sync "$(dialog_window)" 2>/dev/null
xdotool key Return
finish_demo
expect_line "event ConfirmOK accepted"
expect_line "result Filename=$wpics\\cat.jpg"
# 4. A Chinese folder and file name, given as the starting folder and name, come back whole.
mkdir -p "$KT_TMP/图片"
printf 'z' >"$KT_TMP/图片/猫咪.jpg"
wchinese=$(winepath -w "$KT_TMP/图片" 2>/dev/null)
: >"$out"
kt_spawn "$KT_WINE" "$KT_DIALOG_DEMO" --initdir="$wchinese" --filename=猫咪.jpg >"$out" 2>>"$KT_TMP/demo.err"
demo=$KT_LAST_PID
kt_wait_until 90 sh -c "grep -q '^frame-on-screen' '$out' && [ -n \"\$(xdotool search --onlyvisible --name '^请选择文件\$' 2>/dev/null)\" ]" ||
  kt_fail "the dialog did not come up: $(cat "$out")"
xdotool windowactivate --sync "$(dialog_window)" 2>/dev/null
sleep 0.5
xdotool key Return
finish_demo
expect_line "result Filename=$wchinese\\猫咪.jpg"
expect_line "result FileTitle=猫咪.jpg"

# 5. Multiple selection, typed as quoted names: the folder and both names in one result.
start_demo --flags=512 --filter='All|*.*'
xdotool type --delay 40 '"cat.jpg" "dog.gif"'
sleep 0.5
xdotool key Return
finish_demo
expect_line "result Filename=${wpics}cat.jpgdog.gif"
expect_line "result Parsed dir=$wpics files=cat.jpg,dog.gif count=2"

# 6. Bad input: a name longer than the buffer fails before any dialog opens; an empty title,
# a folder that does not exist and a filter without a pattern still give a usable dialog.
: >"$out"
timeout 60 "$KT_WINE" "$KT_DIALOG_DEMO" --filename="$(printf 'x%.0s' {1..261})" >"$out" 2>>"$KT_TMP/demo.err" ||
  kt_fail "the long name ended the program: $(cat "$out")"
expect_line "error 5 kt_dialog_demo.cCommonDialog Invalid procedure call or argument"
grep -q '^event' "$out" && kt_fail "a dialog opened for a name too long: $(cat "$out")"
: >"$out"
kt_spawn "$KT_WINE" "$KT_DIALOG_DEMO" --title= --initdir='C:\nonexistent\folder' --filter=Lonely >"$out" 2>>"$KT_TMP/demo.err"
demo=$KT_LAST_PID
kt_wait_until 60 grep -q '^event InitDialog' "$out" || kt_fail "no dialog: $(cat "$out")"
kt_wait_until 30 sh -c "[ -n \"\$(xdotool search --onlyvisible --name '^Open\$' 2>/dev/null)\" ]" ||
  kt_fail "no dialog with the default title: $(cat "$out")"
xdotool windowactivate --sync "$(xdotool search --onlyvisible --name '^Open$' | head -1)" 2>/dev/null
sleep 0.5
xdotool key Escape
finish_demo
expect_line "result FilterIndex=-1"
expect_line "result Filename="
kt_pass "the hooked Windows open dialog reports its events and results"
