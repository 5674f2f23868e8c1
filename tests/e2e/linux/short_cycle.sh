#!/usr/bin/env bash
# With 2 s of work and 10 s of rest stored: the rest comes after the work period with the
# tip for two seconds, its progress line grows along y = 20, it ends after the rest period,
# and the next rest follows after the next work period. Nothing is written at start.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
kt_session_start 1024x768
kt_store_settings 2 10

started=$(kt_now)
kt_spawn "$KT_PROGRAM"
program=$KT_LAST_PID
kt_wait_until 30 kt_rest_shown || kt_fail "no rest screen within 30 s"
shown=$(kt_now)
kt_at_least "$(kt_elapsed "$started" "$shown")" 2.0 ||
  kt_fail "the rest came $(kt_elapsed "$started" "$shown") s after the start, before 2 s"

sleep 1.5
first=$KT_TMP/early.png
kt_shot "$first"
kt_tip_matches "$first" 1 1024 123 "连续工作了2秒钟，您休息一下吧～" ||
  kt_fail "the tip does not read 连续工作了2秒钟，您休息一下吧～"
sleep 3
second=$KT_TMP/later.png
kt_shot "$second"
green=0,128,0
early=$(kt_colour_run "$first" 20 "$green")
later=$(kt_colour_run "$second" 20 "$green")
echo "progress line: $early then $later pixels"
# 1024 pixels over 100 ticks: after 1.5 s at least 100 pixels, and it grows.
((early >= 100 && later > early && later < 1024)) ||
  kt_fail "the progress line did not grow along y = 20 ($early, then $later)"
for shot in "$first" "$second"; do
  (($(kt_colour_count "$shot" 19 "$green") == 0 && $(kt_colour_count "$shot" 21 "$green") == 0)) ||
    kt_fail "the progress line is not one pixel high at y = 20"
done
# Beyond its end the track keeps its own colour.
[[ "$(kt_pixel "$second" 1020 20)" == 16,16,16 ]] || kt_fail "no track beyond the progress line"

kt_wait_until 60 kt_rest_hidden || kt_fail "the rest screen stayed up"
hidden=$(kt_now)
hidden_after=$KT_WAIT_LAST_MISS
# The cycle's ticks start after the program does, so the first rest ends no sooner than its
# work and rest lengths after the start. Measured from the map instead, a full rest looks
# shorter on a busy machine by however long the window manager takes to map the window.
kt_at_least "$(kt_elapsed "$started" "$hidden")" 12.0 ||
  kt_fail "the rest ended $(kt_elapsed "$started" "$hidden") s after the start, before 2 s + 10 s"
kt_wait_until 30 kt_rest_shown || kt_fail "no second rest"
again=$(kt_now)
kt_at_least "$(kt_elapsed "$hidden_after" "$again")" 1.8 ||
  kt_fail "the second rest came $(kt_elapsed "$hidden_after" "$again") s after the first ended"
sleep 0.5
third=$KT_TMP/second-rest.png
kt_shot "$third"
run=$(kt_colour_run "$third" 20 "$green")
((run < later)) || kt_fail "the progress line did not start again ($run pixels)"
kt_alive "$program" || kt_fail "the program ended"
[[ "$(kt_hive_dword BusyExpired)" == 2 && "$(kt_hive_dword RestExpired)" == 10 ]] ||
  kt_fail "the stored lengths changed"
kt_pass "rest after $(kt_elapsed "$started" "$shown") s, for $(kt_elapsed "$shown" "$hidden") s, next after $(kt_elapsed "$hidden" "$again") s"
