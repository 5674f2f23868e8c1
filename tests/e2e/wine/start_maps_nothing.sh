#!/usr/bin/env bash
# The start-up shows no window: the form is made layered and translucent while hidden, so
# nothing is mapped or unmapped on the display until the first rest, which then maps the
# rest screen (so the record sees the program's windows at all).
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/wine_rest_screen.sh"
source "$(dirname "$0")/../lib/map_watch.sh"
kt_session_start 1024x768
kt_wine_start
kt_wine_set_dword BusyExpired 12
kt_wine_set_dword RestExpired 10
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
kt_map_watch_start

kt_spawn "$KT_WINE" "$KT_PROGRAM"
program=$KT_LAST_PID
# The load handler's last steps register the log-on start; the form is hidden by then.
registered() { "$KT_WINE" reg query "$run_key" /v "Korvel Tavio" >/dev/null 2>&1; }
kt_wait_until 40 registered || kt_fail "the program did not finish starting"
sleep 2
events=$(kt_map_events)
kt_wine_rest_hidden || kt_fail "the rest came before the work period was checked (a slow start?)"
((events == 0)) ||
  kt_fail "the start-up mapped or unmapped windows: $(grep -E '^(Map|Unmap)Notify' "$KT_MAP_LOG")"

kt_wait_until 40 kt_wine_rest_shown || kt_fail "no rest screen within 40 s"
kt_wait_until 10 kt_map_seen || kt_fail "the record saw no map of the rest screen"
kt_alive "$program" || kt_fail "the program ended"
kt_pass "nothing mapped in the first work period; the rest screen mapped at the rest"
