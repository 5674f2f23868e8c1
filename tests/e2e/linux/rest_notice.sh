#!/usr/bin/env bash
# The notice before a rest: with a work length of 40 s it comes 30 s before the rest at the
# bottom-right of the screen, an xterm focused before keeps the focus and receives what is
# typed while it shows, and it goes when the rest comes. --status answers the running copy's
# state in each phase, as a line and as JSON, and with no copy running says so with status 1.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
source "$(dirname "$0")/../lib/second_start.sh"
kt_session_start 1024x768
kt_session_bus_start
kt_store_settings 40 10

status_of() { timeout 10 "$KT_PROGRAM" "$@" 2>"$KT_TMP/status.err"; }

out=$(status_of --status)
status=$?
[[ $status -eq 1 && -z "$out" && -s "$KT_TMP/status.err" ]] ||
  kt_fail "--status with no copy running: status $status, '$out', '$(cat "$KT_TMP/status.err")'"

typed=$KT_TMP/typed.txt
: >"$typed"
kt_spawn xterm -title typing-target -geometry 60x10+0+0 -e sh -c "stty -echo; cat >>'$typed'"
kt_wait_until 20 sh -c 'xdotool search --name typing-target >/dev/null' || kt_fail "no xterm"
target=$(xdotool search --name typing-target | head -1)
xdotool windowactivate --sync "$target" >/dev/null 2>&1
active() { xdotool getactivewindow 2>/dev/null; }

kt_spawn "$KT_PROGRAM"
kt_wait_until 20 kt_app_name_owned || kt_fail "the running copy does not own $KT_APP_ID"
out=$(status_of --status)
[[ "$out" =~ ^work\ 00:(3[0-9]|40)$ ]] || kt_fail "--status early in work printed '$out'"
json=$(status_of --status=json)
[[ "$json" =~ ^\{\"text\":\ \"00:(3[0-9]|40)\",\ \"tooltip\":\ \".+\",\ \"class\":\ \"work\"\}$ ]] ||
  kt_fail "--status=json early in work printed '$json'"
kt_notice_shown && kt_fail "the notice showed 30 s before its time"

kt_wait_until 20 kt_notice_shown || kt_fail "no notice within 20 s of a 40 s work period's start"
notice=$(kt_notice_window)
out=$(status_of --status)
[[ "$out" =~ ^work\ 00:([0-2][0-9]|30)$ ]] || kt_fail "--status with the notice up printed '$out'"
kt_rest_shown && kt_fail "the rest screen came with the notice"
# Bottom-right: its far corner within the screen's last hundred pixels each way.
geometry=$(xwininfo -id "$notice")
left=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")
top=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")
width=$(sed -n 's/.*Width: *//p' <<<"$geometry")
height=$(sed -n 's/.*Height: *//p' <<<"$geometry")
((left + width > 924 && left + width <= 1024 && top + height > 668 && top + height <= 768)) ||
  kt_fail "the notice is not at the bottom-right: ${width}x${height}+${left}+${top}"
[[ "$(active)" == "$target" ]] || kt_fail "the notice took the focus from the xterm"
xdotool type --delay 20 'while-noticed'
xdotool key Return
kt_wait_until 10 kt_has_line "$typed" while-noticed || kt_fail "typing did not reach the xterm"
[[ "$(active)" == "$target" ]] || kt_fail "the xterm lost the focus while the notice showed"

kt_wait_until 40 kt_rest_shown || kt_fail "no rest after the notice"
kt_wait_until 5 sh -c '! xwininfo -id '"$notice"' | grep -q IsViewable' ||
  kt_fail "the notice stayed up into the rest"
out=$(status_of --status)
[[ "$out" =~ ^rest\ 00:(0[0-9]|10)$ ]] || kt_fail "--status during the rest printed '$out'"
json=$(status_of --status=json)
[[ "$json" == *'"class": "rest"}' ]] || kt_fail "--status=json during the rest printed '$json'"
kt_rest_shown || kt_fail "asking for the status changed the rest"
kt_pass "the notice comes 30 s before the rest without the focus and goes at the rest; --status answers"
