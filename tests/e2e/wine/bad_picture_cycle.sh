# A file that is no picture and a picture bomb (76 KB declaring 20000 × 20000 pixels) in
# "TavioClips": each gives the "EaseHide::(481)Invalid picture" message, and while the box is
# still up the cycle goes on (MessageBox's own loop runs the cycle's timers): the next rest
# comes after its 2 s work period.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/wine_rest_screen.sh"
kt_session_start 1024x768
kt_wine_start
clips=$KT_TMP/clips
mkdir -p "$clips"
cp "$KT_SOURCE_DIR/tests/fixtures/pictures/not_a_picture.jpg" "$clips/bad.jpg"
cp "$KT_SOURCE_DIR/tests/fixtures/pictures/bomb_20000x20000.png" "$clips/bomb.png"
kt_wine_set_dword BusyExpired 2
kt_wine_set_dword RestExpired 10
kt_wine_set_text TavioClips "$(kt_windows_path "$clips/bad.jpg")|$(kt_windows_path "$clips/bomb.png")"

kt_spawn "$KT_WINE" "$KT_PROGRAM"
program=$KT_LAST_PID
# Rest 1 shows the chart; its end moves on to the bad file, rest 2's end to the bomb.
kt_wait_until 60 kt_wine_rest_stays || kt_fail "the first rest did not come"
kt_wait_until 30 kt_wine_rest_hidden || kt_fail "the first rest did not end"
ended=$KT_WAIT_LAST_MISS
kt_wait_until 20 kt_window_text "Korvel Tavio" >/dev/null || kt_fail "no message about the bad file"
message=$(kt_window_text "Korvel Tavio")
[[ $message == "EaseHide::(481)Invalid picture" ]] || kt_fail "the message reads: $message"
kt_wait_until 20 kt_wine_rest_stays || kt_fail "no rest came while the message box was up"
came=$KT_WAIT_HIT
kt_window_text "Korvel Tavio" >/dev/null || kt_fail "the message box went away by itself"
kt_at_least "$(kt_elapsed "$ended" "$came")" 1.9 ||
  kt_fail "the rest came $(kt_elapsed "$ended" "$came") s after the last, before its work period"
gap=$(kt_elapsed "$ended" "$came")
kt_window_text "Korvel Tavio" --dismiss >/dev/null

kt_wait_until 30 kt_wine_rest_hidden || kt_fail "the second rest did not end"
kt_wait_until 20 kt_window_text "Korvel Tavio" >/dev/null || kt_fail "no message about the bomb"
bomb_message=$(kt_window_text "Korvel Tavio")
[[ $bomb_message == "EaseHide::(481)Invalid picture" ]] || kt_fail "the bomb's message reads: $bomb_message"
kt_alive "$program" || kt_fail "the program ended"
peak=$(for pid in $(kt_wine_pids 'KorvelTavio'); do
  sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB$/\1/p' "/proc/$pid/status"
done | sort -n | tail -1)
[[ -n "$peak" ]] || kt_fail "the program's process was not found"
((peak < 100 * 1024)) || kt_fail "peak memory $((peak / 1024)) MiB: the bomb was decoded"
kt_pass "\"$message\" up while the next rest came ${gap} s after the last; the bomb refused, peak $((peak / 1024)) MiB"
