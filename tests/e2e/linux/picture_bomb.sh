#!/usr/bin/env bash
# A PNG of 76 KB that declares 20000 × 20000 pixels (1.2 GB decoded) in "TavioClips" is
# refused as no picture: the rest shows the chart, the "EaseHide::(481)Invalid picture"
# message comes up, and the program's peak memory stays below 100 MB.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
kt_session_start 1024x768

bomb=$KT_SOURCE_DIR/tests/fixtures/pictures/bomb_20000x20000.png
kt_store_settings 2 10 "$bomb|$bomb"

kt_spawn "$KT_PROGRAM"
program=$KT_LAST_PID

peak_kib() { sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB$/\1/p' "/proc/$program/status"; }

kt_wait_until 40 kt_rest_shown || kt_fail "the first rest did not come"
kt_wait_until 40 kt_rest_hidden || kt_fail "the first rest did not end"
kt_wait_until 20 kt_message_box_shown || kt_fail "no message box for the picture bomb"
text=$(xdotool getwindowname "$(kt_message_box)")
# The second rest tries the bomb again (the list holds it twice), with the box still up.
kt_wait_until 20 kt_rest_shown || kt_fail "no rest came after the bomb"
sleep 0.8
shot=$KT_TMP/rest.png
kt_shot "$shot"
error=$(kt_region_error "$shot" 112 324 800 370 "$KT_SOURCE_DIR/assets/png/imAid.png")
kt_below "$error" 0.01 || kt_fail "the rest after the bomb did not show the chart ($error)"
kt_alive "$program" || kt_fail "the program ended"
peak=$(peak_kib)
((peak < 100 * 1024)) || kt_fail "peak memory $((peak / 1024)) MiB"
kt_pass "bomb refused (box \"$text\"), chart shown, peak memory $((peak / 1024)) MiB"
