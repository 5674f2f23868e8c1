# A private GNOME compositor session for the Wayland cases: mutter headless with one virtual
# monitor, on a D-Bus session bus of its own, with XWayland. Source after session.sh instead
# of calling kt_session_start; then kt_mutter_start. The session's DISPLAY, XAUTHORITY,
# WAYLAND_DISPLAY and DBUS_SESSION_BUS_ADDRESS are exported here once it runs.

kt_mutter_start() {
  local size=$1
  export HOME=$KT_TMP/home
  export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
  export XDG_CACHE_HOME=$HOME/.cache XDG_RUNTIME_DIR=$KT_TMP/runtime
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  export NO_AT_BRIDGE=1 XDG_SESSION_TYPE=wayland
  # Keys typed through mutter's remote-desktop interface are a press and a release, two calls
  # that a busy machine can hold further apart than a keyboard's repeat delay; the terminal
  # then repeated the key (seen: 39 "a"s before "fter22"). So the session's keys do not
  # repeat: set where GLib's key-file settings backend reads it, in the case's own folder.
  export GSETTINGS_BACKEND=keyfile
  mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
  printf '[org/gnome/desktop/peripherals/keyboard]\nrepeat=false\n' >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
  unset DISPLAY WAYLAND_DISPLAY
  # A bus of the case's own, and mutter started here rather than through dbus-run-session,
  # so that the clean-up ends mutter itself (and with it its XWayland).
  kt_spawn dbus-daemon --session --nofork --nopidfile --address="unix:path=$KT_TMP/bus" 2>"$KT_TMP/bus.log"
  KT_MUTTER_BUS_PID=$KT_LAST_PID
  kt_wait_until 20 test -S "$KT_TMP/bus" || kt_fail "no session bus"
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$KT_TMP/bus
  # mutter runs this inside its session: it hands the session's environment to the case.
  local inner=$KT_TMP/in-session.sh
  cat >"$inner" <<INNER
#!/bin/sh
echo \$\$ >'$KT_TMP/in-session.pid'
env | grep -E '^(DISPLAY|XAUTHORITY|WAYLAND_DISPLAY|DBUS_SESSION_BUS_ADDRESS)=' >'$KT_TMP/session.env.new'
mv '$KT_TMP/session.env.new' '$KT_TMP/session.env'
exec sleep 100000
INNER
  chmod +x "$inner"
  kt_spawn mutter --wayland --headless --virtual-monitor "$size" -- "$inner" >"$KT_TMP/mutter.log" 2>&1
  KT_MUTTER_PID=$KT_LAST_PID
  kt_wait_until 30 test -s "$KT_TMP/session.env" ||
    kt_fail "mutter did not start: $(tail -5 "$KT_TMP/mutter.log")"
  KT_PIDS+=("$(cat "$KT_TMP/in-session.pid")")
  set -a
  # shellcheck source=/dev/null  # written by the session at run time
  source "$KT_TMP/session.env"
  set +a
  # shellcheck disable=SC2034  # removed by kt_cleanup
  KT_SHARED_X_LOCK=/tmp/.X${DISPLAY#:}-lock
  kt_wait_until 20 xprop -root -len 0 _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 ||
    kt_fail "mutter's XWayland does not answer on $DISPLAY"
}

# kt_mutter_fail MESSAGE: kt_fail, saying first whether mutter or its session bus has ended
# (with the status or signal it ended by): a check that fails because the compositor went
# away would otherwise blame the program.
kt_mutter_fail() {
  local ended="" name pid
  for name in mutter bus; do
    pid=$KT_MUTTER_PID
    [[ $name == bus ]] && pid=$KT_MUTTER_BUS_PID
    if ! kt_alive "$pid"; then
      wait "$pid"
      ended+="the session's $name ended with status $? (128 + N: signal N); "
    fi
  done
  kt_fail "$ended$*"
}
