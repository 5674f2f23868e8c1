#!/usr/bin/env bash
# The Windows save-file dialog through cCommonDialog under Wine: a name typed without
# extension gets the default one; an existing name asks before replacing, and "No" keeps the
# dialog open; Escape gives the save dialog's cancel results (FilterIndex 0) and 20001.
source "$(dirname "$0")/../lib/session.sh"
kt_session_start
kt_wine_start

docs=$KT_TMP/docs
mkdir -p "$docs"
printf 'old' >"$docs/old.txt"
wdocs=$(winepath -w "$docs" 2>/dev/null)
[[ -n "$wdocs" ]] || kt_fail "winepath gave no Windows path for $docs"
out=$KT_TMP/demo.out

start_demo() {
  : >"$out"
  kt_spawn "$KT_WINE" "$KT_DIALOG_DEMO" --mode=save --title=保存 --initdir="$wdocs" --frame=0 \
    --flags=2 --defaultext=txt --filter='文本(*.txt)|*.txt|All|*.*' >"$out" 2>>"$KT_TMP/demo.err"
  demo=$KT_LAST_PID
  kt_wait_until 90 sh -c "grep -q '^event InitDialog' '$out' && [ -n \"\$(xdotool search --onlyvisible --name '^保存\$' 2>/dev/null)\" ]" ||
    kt_fail "the dialog did not come up: $(cat "$out")"
  window=$(xdotool search --onlyvisible --name '^保存$' | head -1)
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

# 1. A new name without extension.
start_demo
xdotool type --delay 40 "notes"
sleep 0.5
xdotool key Return
finish_demo
expect_line "result Filename=$wdocs\\notes.txt"
expect_line "result FileTitle=notes.txt"
expect_line "result FilterIndex=1"

# 2. An existing name: the question comes, "No" keeps the dialog, Escape then cancels.
start_demo
xdotool type --delay 40 "old.txt"
sleep 0.5
xdotool key Return
kt_wait_until 20 sh -c "xdotool search --onlyvisible --name '^保存\$' | wc -l | grep -q '^2$'" ||
  kt_fail "no question before replacing old.txt"
question=$(xdotool search --onlyvisible --name '^保存$' | grep -vx "$window" | head -1)
xdotool windowactivate --sync "$question" 2>/dev/null
sleep 0.5
xdotool key n
kt_wait_until 20 sh -c "xdotool search --onlyvisible --name '^保存\$' | wc -l | grep -q '^1$'" ||
  kt_fail "the question did not go away"
kt_alive "$demo" || kt_fail "answering no closed the save dialog"
xdotool windowactivate --sync "$window" 2>/dev/null
sleep 0.5
xdotool key Escape
finish_demo
expect_line "result Filename="
expect_line "result FilterIndex=0"
expect_line "error 20001 kt_dialog_demo.cCommonDialog Cancel was selected."
[[ "$(cat "$docs/old.txt")" == old ]] || kt_fail "old.txt was touched"
kt_pass "the save dialog adds the default extension and asks before replacing, under Wine"
