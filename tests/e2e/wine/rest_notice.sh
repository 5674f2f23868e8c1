#!/usr/bin/env bash
# The Windows program's notice before a rest, under Wine: with a work length of 16 s and a
# notice of 10 s it comes at the bottom-right of the screen; a Wine window focused before (the
# suite's key sink) stays the active window and receives what is typed while the notice
# shows; the notice goes when the rest comes. --status answers the running copy's state in
# each phase, as a line and as JSON, and with no copy running says so with status 1.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/wine_rest_screen.sh"
kt_session_start 1024x768
kt_wine_start
kt_wine_set_dword BusyExpired 16
kt_wine_set_dword RestExpired 10
kt_wine_set_dword RestNotice 10

# Wine's console output ends its lines with CR LF.
status_of() {
  timeout 30 "$KT_WINE" "$KT_PROGRAM" "$@" 2>"$KT_TMP/status.err" | tr -d '\r'
  return "${PIPESTATUS[0]}"
}
out=$(status_of --status)
status=$?
[[ $status -eq 1 && -z "$out" && -s "$KT_TMP/status.err" ]] ||
  kt_fail "--status with no copy running: status $status, '$out', '$(cat "$KT_TMP/status.err")'"

typed=$KT_TMP/typed.txt
kt_spawn "$KT_WINE" "$KT_BUILD_DIR/tests/e2e/tools/kt_key_sink.exe" >"$typed"
kt_wait_until 40 sh -c 'xdotool search --onlyvisible --name "^kt-key-sink$" >/dev/null' ||
  kt_fail "no key sink window"
sink=$(xdotool search --onlyvisible --name '^kt-key-sink$' | head -1)
xdotool windowactivate --sync "$sink" >/dev/null 2>&1
active() { xdotool getactivewindow 2>/dev/null; }
sink_reads() {
  local line="ready$SECONDS"
  xdotool type --delay 30 "$line"
  xdotool key Return
  kt_wait_until 2 kt_has_line "$typed" "$line"
}
kt_wait_until 20 sink_reads || kt_fail "typing does not reach the key sink at all"

# The notice's caption is the product's name and more; the message boxes' is the name alone.
notice_window() { xdotool search --onlyvisible --name '^Korvel Tavio .' 2>/dev/null | head -1; }
notice_shown() { [[ -n "$(notice_window)" ]]; }
owned() { [[ "$(status_of --status)" == work\ * ]]; }

kt_spawn "$KT_WINE" "$KT_PROGRAM"
program=$KT_LAST_PID
kt_wait_until 40 owned || kt_fail "the running copy does not answer --status: $(cat "$KT_TMP/status.err")"
json=$(status_of --status=json)
[[ "$json" =~ ^\{\"text\":\ \"00:[01][0-9]\",\ \"tooltip\":\ \".+\",\ \"class\":\ \"(work|rest)\"\}$ ]] ||
  kt_fail "--status=json in work printed '$json'"

kt_wait_until 30 notice_shown || kt_fail "no notice within 30 s of a 16 s work period's start"
notice=$(notice_window)
out=$(status_of --status)
[[ "$out" =~ ^(work\ 00:(0[0-9]|10)|rest\ 00:(0[0-9]|10))$ ]] || kt_fail "--status with the notice up printed '$out'"
kt_wine_rest_shown && kt_fail "the rest screen came with the notice"
# Bottom-right: its far corner within the screen's last hundred pixels each way.
geometry=$(xwininfo -id "$notice")
left=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")
top=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")
width=$(sed -n 's/.*Width: *//p' <<<"$geometry")
height=$(sed -n 's/.*Height: *//p' <<<"$geometry")
((left + width > 924 && left + width <= 1024 && top + height > 668 && top + height <= 768)) ||
  kt_fail "the notice is not at the bottom-right: ${width}x${height}+${left}+${top}"
[[ "$(active)" == "$sink" ]] || kt_fail "the notice took the focus from the key sink: $(active)"
xdotool type --delay 30 'while-noticed'
xdotool key Return
kt_wait_until 10 kt_has_line "$typed" while-noticed || kt_fail "typing with the notice up did not reach the key sink"
[[ "$(active)" == "$sink" ]] || kt_fail "the key sink lost the focus while the notice showed: $(active)"
notice_shown || kt_fail "the notice went before the checks were done (a slow machine?)"

kt_wait_until 30 kt_wine_rest_stays || kt_fail "no rest after the notice"
notice_gone() { ! notice_shown; }
kt_wait_until 5 notice_gone || kt_fail "the notice stayed up into the rest"
out=$(status_of --status)
[[ "$out" =~ ^rest\ 00:(0[0-9]|10)$ ]] || kt_fail "--status during the rest printed '$out'"
json=$(status_of --status=json)
[[ "$json" == *'"class": "rest"}' ]] || kt_fail "--status=json during the rest printed '$json'"
kt_wine_rest_shown || kt_fail "asking for the status changed the rest"
kt_alive "$program" || kt_fail "the program ended"
kt_pass "the notice comes before the rest without the focus and goes at the rest; --status answers"
