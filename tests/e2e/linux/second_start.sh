#!/usr/bin/env bash
# A second start with a session bus: during the first-use rest it changes nothing; during
# work it opens the running copy's panel, which has the keyboard (Esc closes it), and ends.
# --version and --help answer without a display and while a copy holds the lock; any other
# argument is a usage error with status 2.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
source "$(dirname "$0")/../lib/second_start.sh"
kt_session_start 1024x768
kt_session_bus_start
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$KT_BUILD_DIR/CMakeCache.txt")
[[ -n "$version" ]] || kt_fail "no project version in the build's cache"

# Each of these ends at once, with no display to open.
check_arguments() {
  local out=$KT_TMP/out err=$KT_TMP/err status
  env -u DISPLAY timeout 10 "$KT_PROGRAM" --version >"$out" 2>"$err"
  status=$?
  [[ $status -eq 0 && "$(cat "$out")" == "Korvel Tavio $version" && ! -s "$err" ]] ||
    kt_fail "--version $1: status $status, printed '$(cat "$out")', '$(cat "$err")'"
  env -u DISPLAY timeout 10 "$KT_PROGRAM" --help >"$out" 2>"$err"
  status=$?
  [[ $status -eq 0 && "$(head -1 "$out")" == "usage: korvel-tavio [--version | --help | --status | --status=json]" && ! -s "$err" ]] ||
    kt_fail "--help $1: status $status, printed '$(head -1 "$out")', '$(cat "$err")'"
  env -u DISPLAY timeout 10 "$KT_PROGRAM" --verbose >"$out" 2>"$err"
  status=$?
  [[ $status -eq 2 && ! -s "$out" && "$(tail -1 "$err")" == "usage: korvel-tavio [--version | --help | --status | --status=json]" ]] ||
    kt_fail "--verbose $1: status $status, printed '$(cat "$out")', '$(cat "$err")'"
}
check_arguments "with no copy running"
[[ ! -e "$XDG_CONFIG_HOME/korvel-tavio" ]] || kt_fail "asking for the version wrote settings"

kt_spawn "$KT_PROGRAM"
first=$KT_LAST_PID
kt_wait_until 60 kt_rest_shown || kt_fail "the first copy showed no first-use rest"
kt_wait_until 20 kt_app_name_owned || kt_fail "the running copy does not own $KT_APP_ID"
check_arguments "while a copy runs"

# During the rest: the second start ends and the rest screen stays without the panel.
timeout 20 "$KT_PROGRAM" >"$KT_TMP/second.out" 2>&1
status=$?
[[ $status -eq 0 && ! -s "$KT_TMP/second.out" ]] ||
  kt_fail "the second start during the rest ended with $status: $(cat "$KT_TMP/second.out")"
sleep 0.5
kt_rest_shown || kt_fail "the second start ended the rest"
kt_shot "$KT_TMP/rest.png"
kt_panel_face_shown "$KT_TMP/rest.png" && kt_fail "the second start opened the panel during the rest"

# The demonstration's rest lasts ten seconds; then work goes on with the standard lengths.
kt_wait_until 30 kt_rest_hidden || kt_fail "the first-use rest did not end"
sleep 0.5
timeout 20 "$KT_PROGRAM" >"$KT_TMP/second.out" 2>&1
status=$?
[[ $status -eq 0 && ! -s "$KT_TMP/second.out" ]] ||
  kt_fail "the second start during work ended with $status: $(cat "$KT_TMP/second.out")"
kt_wait_until 10 kt_rest_shown || kt_fail "the second start during work did not open the panel"
sleep 0.5
kt_shot "$KT_TMP/panel.png"
kt_panel_face_shown "$KT_TMP/panel.png" || kt_fail "the form came up without the panel's face"
[[ "$(kt_program_pids "$KT_PROGRAM" | wc -l)" -eq 1 ]] ||
  kt_fail "not one copy running: $(kt_program_pids "$KT_PROGRAM" | tr '\n' ' ')"
kt_alive "$first" || kt_fail "the first copy ended"

xdotool key Escape
kt_wait_until 10 kt_rest_hidden || kt_fail "Esc did not close the panel that the second start opened"
[[ "$(kt_hive_dword BusyExpired)" == 2700 ]] || kt_fail "BusyExpired reads $(kt_hive_dword BusyExpired)"
kt_pass "a second start opens the panel during work, changes nothing during a rest, and ends"
