# With 2 s of work and 10 s of rest stored, the rest screen shows the work-time tip, its
# progress line grows along y = 20, the rest ends after ten seconds and the next one comes
# after the next two seconds of work.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/wine_rest_screen.sh"
kt_session_start 1024x768
kt_wine_start
kt_wine_set_dword BusyExpired 2
kt_wine_set_dword RestExpired 10

kt_spawn "$KT_WINE" "$KT_PROGRAM"
program=$KT_LAST_PID
kt_wait_until 40 kt_wine_rest_stays || kt_fail "no rest screen within 40 s"
shown_from=$KT_WAIT_LAST_MISS
kt_check_rest_window "$(kt_wine_rest_window)" 1024 768

# Green (0, 128, 0) pixels on the rows around y = 20, a second and five seconds into the rest.
progress() {
  kt_extent_of_colour "$1" 0 "$2" 1024 1 '#008000' 10%
}
sleep 1
early=$KT_TMP/early.png
kt_shot "$early"
sleep 4
late=$KT_TMP/late.png
kt_shot "$late"
early_line=$(progress "$early" 20)
late_line=$(progress "$late" 20)
[[ $early_line != none && $late_line != none ]] || kt_fail "no progress line at y = 20: $early_line, $late_line"
read -r early_length _ early_left _ <<<"$early_line"
read -r late_length _ late_left _ <<<"$late_line"
((early_left == 0 && late_left == 0)) || kt_fail "the progress line does not start at x = 0"
((late_length > early_length + 200)) ||
  kt_fail "the progress line did not grow: $early_length then $late_length pixels"
for row in 19 21; do
  [[ $(progress "$late" $row) == none ]] || kt_fail "the progress line is thicker than y = 20"
done

kt_tip_shown "$late" "连续工作了2秒钟，您休息一下吧～" || kt_fail "the rest screen does not show the work-time tip"

kt_wait_until 30 kt_wine_rest_hidden || kt_fail "the rest did not end"
lasted=$(kt_elapsed "$shown_from" "$KT_WAIT_HIT")
kt_at_least "$lasted" 10 || kt_fail "the rest lasted ${lasted} s, less than 10"
hidden_from=$KT_WAIT_LAST_MISS
kt_wait_until 30 kt_wine_rest_stays || kt_fail "the next rest did not come"
worked=$(kt_elapsed "$hidden_from" "$KT_WAIT_HIT")
kt_at_least "$worked" 2 || kt_fail "the next rest came after ${worked} s of work, less than 2"
kt_alive "$program" || kt_fail "the program ended"
kt_pass "a rest of ${lasted} s with a growing line ($early_length, then $late_length px), the next after ${worked} s"
