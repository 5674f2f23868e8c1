#!/usr/bin/env bash
# On sway, the panel (opened by a second start, as a key bound to the command opens it) is a
# layer surface of the program, not an X window: it is in no tile of sway's tree, and sway's
# red background shows through the form at its opacity; the picture chooser comes above it
# and takes clicks; Esc closes the panel.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
source "$(dirname "$0")/../lib/map_watch.sh"
source "$(dirname "$0")/../lib/second_start.sh"
source "$(dirname "$0")/../lib/sway_session.sh"
source "$(dirname "$0")/../lib/panel_layer_steps.sh"
kt_sway_start 1024x768 "output * bg #ff0000 solid_color"
program_copy=$(kt_user_copy "$KT_PROGRAM") || kt_fail "cannot copy the program"
pointer_copy=$(kt_user_copy "$KT_VIRTUAL_POINTER") || kt_fail "cannot copy the pointer tool"
# The session bus that a second start reaches the running copy on.
kt_spawn kt_as_user dbus-daemon --session --nofork --address="unix:path=$XDG_RUNTIME_DIR/bus"
KT_USER_BUS=unix:path=$XDG_RUNTIME_DIR/bus
kt_wait_until 10 test -S "$XDG_RUNTIME_DIR/bus" || kt_fail "the session bus did not start"

kt_layer_shot() { kt_sway_shot "$1"; }
kt_layer_click() { kt_as_user "$pointer_copy" 1024 768 300 "$@" || kt_fail "the virtual pointer failed"; }
kt_layer_escape() { kt_as_user wtype -s 200 -k Escape; }
# A click on its Cancel, the first button of its header bar (wtype's Escape does not reach
# GTK's chooser here; its typed text does).
kt_layer_close_chooser() { kt_layer_click "$(($1 + 47)),$(($2 + 22))"; }
kt_layer_chooser_rect() {
  kt_swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("name") == "请选择文件" and node.get("pid"):
        r = node["rect"]
        print(r["x"], r["y"], r["width"], r["height"])
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))' | head -1
}

kt_store_settings 5400 600
chown -R "$KT_SWAY_UID:$KT_SWAY_GID" "$XDG_CONFIG_HOME"
kt_map_watch_start kt_as_user
# Its stderr kept in the case folder, which a failure packs.
kt_spawn kt_as_user "$program_copy" 2>"$KT_TMP/program.err"
KT_PROGRAM_PID=$KT_LAST_PID
registered() { grep -qs '^Exec=' "$XDG_CONFIG_HOME"/autostart/*.desktop; }
kt_wait_until 30 registered || kt_fail "the program did not finish starting"
kt_panel_layer_steps "$program_copy"

[[ -z "$(kt_sway_windows)" ]] || kt_fail "a window of the program is in sway's tree: $(kt_sway_windows)"
kt_pass "the panel a translucent layer surface, the chooser above it, Esc closed it"
