#!/usr/bin/env bash
# On KDE's compositor (kwin_wayland headless), the panel (opened by a second start, as a
# shortcut bound to the command opens it) is a layer surface of the program, not an X window,
# and a red window shows through the form at its opacity; the picture chooser comes above it
# and has the keyboard (Esc closes it, not the panel); Esc then closes the panel.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
source "$(dirname "$0")/../lib/map_watch.sh"
source "$(dirname "$0")/../lib/second_start.sh"
source "$(dirname "$0")/../lib/kwin_session.sh"
source "$(dirname "$0")/../lib/panel_layer_steps.sh"
kt_kwin_start 1024x768
program_copy=$(kt_user_copy "$KT_PROGRAM") || kt_fail "cannot copy the program"
desk=$HOME/desk.txt
kt_typing_window kt-desk "$desk" "#ff0000"
focused() { [[ "$(tail -1 "$desk.focus" 2>/dev/null)" == focused ]]; }
kt_wait_until 60 focused || kt_fail "the red window did not come up: $(cat "$desk.focus")"

kt_layer_shot() { kt_kwin_shot "$1"; }
kt_layer_click() { kt_kwin_click "$@" || kt_fail "the fake-input tool failed"; }
kt_layer_escape() { kt_kwin_keys :esc; }
kt_layer_chooser_rect() { kt_kwin_rect 请选择文件; }
# Esc, which the chooser takes only where it, not the panel, has the keyboard.
kt_layer_close_chooser() { kt_kwin_keys :esc; }

kt_store_settings 5400 600
chown -R "$KT_SWAY_UID:$KT_SWAY_GID" "$XDG_CONFIG_HOME"
kt_map_watch_start kt_as_user
# Its stderr kept in the case folder, which a failure packs.
kt_spawn kt_as_user "$program_copy" 2>"$KT_TMP/program.err"
KT_PROGRAM_PID=$KT_LAST_PID
registered() { grep -qs '^Exec=' "$XDG_CONFIG_HOME"/autostart/*.desktop; }
kt_wait_until 30 registered || kt_fail "the program did not finish starting"
kt_panel_layer_steps "$program_copy"
kt_pass "the panel a translucent layer surface, the chooser above it, Esc closed it"
