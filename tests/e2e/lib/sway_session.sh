# A private sway session (headless, software rendering) for the Wayland cases, run as an
# unprivileged user of its own, since sway refuses to run as root. Source after session.sh
# instead of calling kt_session_start; then kt_sway_start. kt_as_user runs a command in the
# session as that user: WAYLAND_DISPLAY, DISPLAY (sway's XWayland), HOME and XDG folders set.

KT_SWAY_USER=kt-wayland-e2e

# The test user, made once per machine; cases that start together make it once.
kt_sway_user() {
  if ! id -u "$KT_SWAY_USER" >/dev/null 2>&1; then
    flock /tmp/korvel-tavio-e2e-user.lock sh -c \
      "id -u '$KT_SWAY_USER' >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin '$KT_SWAY_USER'" ||
      kt_fail "could not make the test user $KT_SWAY_USER"
  fi
  KT_SWAY_UID=$(id -u "$KT_SWAY_USER")
  KT_SWAY_GID=$(id -g "$KT_SWAY_USER")
}

# kt_as_user COMMAND...: COMMAND as the test user in the session's environment (and on the
# session's own bus, KT_USER_BUS, where the session has one).
kt_as_user() {
  # shellcheck disable=SC2086  # no word or none: the address holds no space
  setpriv --reuid="$KT_SWAY_UID" --regid="$KT_SWAY_GID" --clear-groups \
    env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$HOME" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
    XDG_CONFIG_HOME="$XDG_CONFIG_HOME" XDG_DATA_HOME="$XDG_DATA_HOME" \
    XDG_CACHE_HOME="$XDG_CACHE_HOME" XDG_SESSION_TYPE=wayland NO_AT_BRIDGE=1 \
    WAYLAND_DISPLAY="${WAYLAND_DISPLAY:-}" DISPLAY="${DISPLAY:-}" SWAYSOCK="${SWAYSOCK:-}" \
    LANG=C.UTF-8 ${KT_USER_BUS:+DBUS_SESSION_BUS_ADDRESS=$KT_USER_BUS} "$@"
}

kt_swaymsg() { kt_as_user swaymsg "$@"; }

# kt_sway_start WIDTHxHEIGHT [EXTRA_CONFIG_LINE...]: sway with headless outputs of that size
# ($KT_SWAY_OUTPUTS of them, one unless set), XWayland, and the lines given added to its
# configuration.
kt_sway_start() {
  local size=$1
  shift
  kt_sway_user
  # Everything of the session lives in a folder the test user owns; the case's own folder
  # stays root's and is removed at the end as usual.
  local base=$KT_TMP/user
  mkdir -p "$base"
  chown "$KT_SWAY_UID:$KT_SWAY_GID" "$base"
  chmod 755 "$KT_TMP"
  export HOME=$base/home
  export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
  export XDG_CACHE_HOME=$HOME/.cache XDG_RUNTIME_DIR=$base/runtime
  kt_as_user mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
  kt_as_user mkdir -m 700 "$XDG_RUNTIME_DIR"
  local config=$base/sway.config
  {
    echo "output * resolution $size position 0 0"
    echo "xwayland enable"
    echo "default_border none"
    echo "focus_follows_mouse no"
    printf '%s\n' "$@"
    # Tells the case where XWayland is once sway has set it up.
    echo "exec echo \$DISPLAY >$base/x-display"
  } >"$config"
  chown "$KT_SWAY_UID:$KT_SWAY_GID" "$config"
  # XWayland takes the first display number without a lock file; an X server of another case
  # that has bound that number but not yet written its lock makes sway come up without
  # XWayland: it is started again once the lock is there.
  local attempt
  for attempt in 1 2 3; do
    rm -f "$base/x-display" "$XDG_RUNTIME_DIR"/sway-ipc.*.sock
    kt_spawn setpriv --reuid="$KT_SWAY_UID" --regid="$KT_SWAY_GID" --clear-groups \
      env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$HOME" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
      WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS="${KT_SWAY_OUTPUTS:-1}" WLR_LIBINPUT_NO_DEVICES=1 \
      WLR_RENDERER=pixman LANG=C.UTF-8 \
      sway --config "$config" 2>"$base/sway.log"
    kt_wait_until 30 sh -c "ls '$XDG_RUNTIME_DIR'/sway-ipc.*.sock >/dev/null 2>&1 && test -s '$base/x-display'" ||
      kt_fail "sway did not start: $(tail -5 "$base/sway.log")"
    grep -q '^:[0-9]' "$base/x-display" && break
    kill "$KT_LAST_PID" 2>/dev/null
    wait "$KT_LAST_PID" 2>/dev/null
    rm -f "$XDG_RUNTIME_DIR"/wayland-*
    # The other server writes its lock file a moment after binding the number.
    sleep 1
    ((attempt < 3)) ||
      kt_fail "sway started without XWayland: $(grep -i xwayland "$base/sway.log" | tail -5)"
  done
  local sway_sockets=("$XDG_RUNTIME_DIR"/sway-ipc.*.sock)
  SWAYSOCK=${sway_sockets[0]}
  local socket
  for socket in "$XDG_RUNTIME_DIR"/wayland-*; do
    [[ $socket == *.lock ]] || WAYLAND_DISPLAY=$(basename "$socket")
  done
  DISPLAY=$(cat "$base/x-display")
  # shellcheck disable=SC2034  # removed by kt_cleanup
  KT_SHARED_X_LOCK=/tmp/.X${DISPLAY#:}-lock
  export SWAYSOCK WAYLAND_DISPLAY DISPLAY
  kt_wait_until 20 kt_swaymsg -t get_version >/dev/null 2>&1 || kt_fail "sway does not answer"
}

# kt_sway_shot FILE: a screenshot of the output.
kt_sway_shot() {
  kt_as_user grim - >"$1" 2>/dev/null
}

# The app id (or X11 class) of the focused window; nothing when none is focused.
kt_sway_focused_app() {
  kt_swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("focused") and node.get("type") in ("con", "floating_con"):
        props = node.get("window_properties") or {}
        print(node.get("app_id") or props.get("class") or "")
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}

# The focused workspace's name.
kt_sway_workspace() {
  kt_swaymsg -t get_workspaces | python3 -c '
import json, sys
print(next((w["name"] for w in json.load(sys.stdin) if w["focused"]), ""))'
}

# The windows in sway's tree, one "app_id-or-class title" a line.
kt_sway_windows() {
  kt_swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("type") in ("con", "floating_con") and node.get("pid"):
        props = node.get("window_properties") or {}
        print(node.get("app_id") or props.get("class") or "", node.get("name"))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}

# kt_user_copy FILE: a copy of FILE the test user can run, in the session's folder, printed:
# the build tree may lie in a folder that only root may enter.
kt_user_copy() {
  local copy
  copy=$KT_TMP/user/bin/$(basename "$1")
  mkdir -p "$KT_TMP/user/bin"
  cp "$1" "$copy" && chmod 755 "$KT_TMP/user/bin" "$copy" && echo "$copy"
}
