#!/usr/bin/env bash
# Two monitors under Wine, which tells a running program nothing when the X server's monitors
# change: during a rest the shade still goes when the second monitor is switched off and comes
# back when it is switched on again, and a quick off and on (which moves the shade over the
# primary monitor before the program can notice) leaves the shade back on its own monitor and
# the rest screen uncovered.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/wine_rest_screen.sh"
source "$(dirname "$0")/../lib/two_monitors.sh"
source "$(dirname "$0")/../lib/wine_shades.sh"
kt_two_monitor_session_start
kt_wine_start
kt_wine_set_dword BusyExpired 2
kt_wine_set_dword RestExpired 60

kt_spawn "$KT_WINE" "$KT_PROGRAM"
program=$KT_LAST_PID
kt_wait_until 40 kt_wine_rest_stays || kt_fail "no rest screen within 40 s"
kt_check_rest_window "$(kt_wine_rest_window)" 1024 768
kt_wait_until 5 kt_shade_shown || kt_fail "no shade over the second monitor"

kt_second_monitor_off
kt_wait_until 3 kt_shade_gone || kt_fail "the shade stayed on the monitor switched off"
# Long enough for the program to have read the layout without the second monitor.
sleep 1.5
kt_primary_only_rest_screen ||
  kt_fail "a shade covers the rest screen after the monitor went: $(kt_program_windows)"
kt_second_monitor_on
kt_wait_until 3 kt_shade_shown ||
  kt_fail "no shade on the monitor switched on again; the program shows $(kt_program_windows)"

kt_second_monitor_off
kt_second_monitor_on
sleep 2
kt_shade_shown || kt_fail "no shade after a quick off and on; the program shows $(kt_program_windows)"
kt_primary_only_rest_screen ||
  kt_fail "a shade covers the rest screen after a quick off and on: $(kt_program_windows)"
kt_wine_rest_shown || kt_fail "the rest screen went"
kt_alive "$program" || kt_fail "the program ended"
kt_pass "the shade followed the second monitor off and on, and came back after a quick off and on"
