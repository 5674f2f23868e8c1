# The save-file dialog on GTK: a name typed without extension gets the default one; an
# existing name asks before replacing, and "No" keeps the dialog open; a cancel gives the
# save dialog's cancel results (FilterIndex 0).
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/dialog_demo.sh"
kt_session_start
export GSETTINGS_BACKEND=memory

docs=$KT_TMP/docs
mkdir -p "$docs"
printf 'old' >"$docs/old.txt"
kt_demo_use 30 20 "$KT_DIALOG_DEMO"
save_args=(--mode=save --title=保存 --initdir="$docs" --frame=0 --flags=2 --defaultext=txt
  --filter='文本(*.txt)|*.txt|All|*.*')

# 1. A new name without extension.
kt_demo_start 保存 'event InitDialog' "${save_args[@]}"
xdotool key ctrl+a
xdotool type --delay 30 "notes"
# Let the name box finish its completion before Enter.
sleep 0.5
xdotool key Return
kt_demo_finish
kt_expect demo "result Filename=$docs/notes.txt" \
  "result FileTitle=notes.txt" \
  "result FilterIndex=1" \
  "result Filter=文本(*.txt)|*.txt"

# 2. An existing name: the question comes, "No" keeps the dialog, Escape then cancels.
kt_demo_start 保存 'event InitDialog' "${save_args[@]}"
xdotool key ctrl+a
xdotool type --delay 30 "old.txt"
# Let the name box finish its completion before Enter.
sleep 0.5
xdotool key Return
kt_wait_until 10 kt_demo_window_count_is 保存 2 ||
  kt_fail "no question before replacing old.txt"
question=$(kt_demo_windows 保存 | grep -vx "$KT_DEMO_WINDOW" | head -1)
xdotool windowactivate --sync "$question" 2>/dev/null
xdotool key Escape
kt_wait_until 10 kt_demo_window_count_is 保存 1 ||
  kt_fail "the question did not go away"
kt_alive "$KT_DEMO_PID" || kt_fail "answering no closed the save dialog"
grep -q '^event ConfirmOK' "$KT_DEMO_OUT" && kt_fail "OK went through although the user said no"
xdotool windowactivate --sync "$KT_DEMO_WINDOW" 2>/dev/null
xdotool key Escape
kt_demo_finish
kt_expect demo "result Filename=" \
  "result FilterIndex=0" \
  "$KT_DEMO_CANCEL_ERROR"
[[ "$(cat "$docs/old.txt")" == old ]] || kt_fail "old.txt was touched"
kt_pass "the save dialog adds the default extension and asks before replacing"
