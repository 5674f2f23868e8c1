#!/usr/bin/env bash
# The start-up maps no window: a window shown and withdrawn at once stays on screen as a tile
# under a tiling window manager (sway through XWayland) and takes the keys typed into the
# first work period. Nothing is mapped or unmapped on the display until the first rest, which
# then maps the rest screen (so the record sees the program's windows at all); the rest screen
# asks for the focus and gets it.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
source "$(dirname "$0")/../lib/map_watch.sh"
kt_session_start 1024x768
kt_store_settings 8 10
kt_map_watch_start

kt_spawn "$KT_PROGRAM"
program=$KT_LAST_PID
# The load handler's last steps register the log-on start; the form is hidden by then.
autostart=$XDG_CONFIG_HOME/autostart
kt_wait_until 30 sh -c "grep -qs '^Exec=' '$autostart'/*.desktop" ||
  kt_fail "the program did not finish starting"
sleep 2
events=$(kt_map_events)
kt_rest_hidden || kt_fail "the rest came before the work period was checked (a slow start?)"
((events == 0)) || kt_fail "the start-up mapped or unmapped windows: $(grep -E '^(Map|Unmap)Notify' "$KT_MAP_LOG")"

kt_wait_until 30 kt_rest_shown || kt_fail "no rest screen within 30 s"
kt_wait_until 10 kt_map_seen || kt_fail "the record saw no map of the rest screen"
# The rest screen asks for the focus and tells XWayland (GNOME's) that it may grab the keyboard;
# openbox gives it the focus.
rest=$(kt_rest_window)
rest_active() { [[ "$(xdotool getactivewindow 2>/dev/null)" == "$rest" ]]; }
kt_wait_until 10 rest_active || kt_fail "the rest screen did not get the focus"
asked() { grep -q "message_type 0x[0-9a-f]* ($1)" "$KT_MAP_LOG"; }
kt_wait_until 5 asked _NET_ACTIVE_WINDOW || kt_fail "the rest screen did not ask to be activated"
kt_wait_until 5 asked _XWAYLAND_MAY_GRAB_KEYBOARD ||
  kt_fail "the rest screen did not say that it may grab the keyboard"
kt_alive "$program" || kt_fail "the program ended"
kt_pass "nothing mapped in the first work period; the rest screen mapped at the rest"
