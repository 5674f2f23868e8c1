#!/usr/bin/env bash
# A rest that starts while the open dialog is up, under Wine: the panel's add button opens
# the dialog, a folder is typed into its name box but nothing accepted, and the short work
# period runs out. The rest start closes the dialog as its Cancel would, the rest screen
# comes up with its tip (the panel closed), and TavioClips is as it was.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/wine_rest_screen.sh"
kt_session_start 1024x768
kt_wine_start
# Work long enough for Wine to start the program and open the dialog.
work_seconds=30
kt_wine_set_dword BusyExpired "$work_seconds"
kt_wine_set_dword RestExpired 10
pics=$KT_TMP/pics
mkdir -p "$pics"
convert -size 800x400 xc:'rgb(220,30,30)' -quality 95 "$pics/wide.jpg"
old='C:\old.jpg'
kt_wine_set_text TavioClips "$old"
clips() {
  "$KT_WINE" reg query "$KT_PRODUCT_KEY" /v TavioClips 2>/dev/null | tr -d '\r' |
    awk '$1 == "TavioClips" && $2 == "REG_SZ" { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'
}

face_x=$((1024 - 378)) face_y=$((768 - 378))
click_at() { xdotool mousemove $((face_x + $1)) $((face_y + $2)) click 1; }
dialog_window() { xdotool search --onlyvisible --name '^请选择文件$' 2>/dev/null | head -1; }
dialog_up() { [[ -n "$(dialog_window)" ]]; }
dialog_gone() { [[ -z "$(dialog_window)" ]]; }
tip="连续工作了${work_seconds}秒钟，您休息一下吧～"
tip_on_screen() { kt_shot "$KT_TMP/rest.png" && kt_tip_shown "$KT_TMP/rest.png" "$tip"; }

kt_spawn "$KT_WINE" "$KT_PROGRAM"
program=$KT_LAST_PID
kt_spawn "$KT_WINE" "$KT_BUILD_DIR/tests/e2e/tools/kt_key_target.exe"
kt_wait_until 60 sh -c "xdotool search --onlyvisible --name '^kt-key-target\$' >/dev/null" ||
  kt_fail "no key target window"
target=$(xdotool search --onlyvisible --name '^kt-key-target$' | head -1)
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
kt_wait_until 60 sh -c "'$KT_WINE' reg query '$run_key' /v 'Korvel Tavio' >/dev/null 2>&1" ||
  kt_fail "the program did not finish its start-up"
xdotool windowactivate --sync "$target" >/dev/null 2>&1
sleep 0.3
xdotool keydown alt key KP_Add keyup alt
kt_wait_until 10 kt_wine_rest_shown || kt_fail "Alt + keypad \"+\" did not open the panel"
click_at 24 344
sleep 0.7
click_at 260 84
kt_wait_until 30 dialog_up || kt_fail "the add button opened no open dialog"
dialog=$(dialog_window)
xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
xdotool type --delay 40 "$(kt_windows_path "$pics/wide.jpg")"
echo "the dialog was up and typed into ${SECONDS} s after the session started"
tip_on_screen 2>/dev/null && kt_fail "the rest started before the dialog was used; the work period is too short here"

kt_wait_until 60 dialog_gone || kt_fail "the dialog stayed up after the work period ran out"
kt_wait_until 10 tip_on_screen || kt_fail "no rest screen with its tip after the dialog went"
kill -0 "$program" 2>/dev/null || kt_fail "the program ended"
[[ "$(clips)" == "$old" ]] || kt_fail "TavioClips reads '$(clips)' after the rest started"
kt_check_rest_window "$(kt_wine_rest_window)" 1024 768
kt_pass "the rest start closed the dialog, the rest came with its tip, TavioClips kept"
