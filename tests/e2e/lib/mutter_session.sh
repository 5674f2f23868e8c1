# A private GNOME compositor session for the Wayland cases: mutter headless with a virtual
# monitor of each size given (the first one primary, the next to its right), on a D-Bus
# session bus of its own, with XWayland. Source after session.sh instead of calling
# kt_session_start; then kt_mutter_start SIZE [SIZE]. The session's DISPLAY, XAUTHORITY,
# WAYLAND_DISPLAY and DBUS_SESSION_BUS_ADDRESS are exported here once it runs.

kt_mutter_start() {
  local monitors=() size
  for size in "$@"; do
    monitors+=(--virtual-monitor "$size")
  done
  export HOME=$KT_TMP/home
  export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
  export XDG_CACHE_HOME=$HOME/.cache XDG_RUNTIME_DIR=$KT_TMP/runtime
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  export NO_AT_BRIDGE=1 XDG_SESSION_TYPE=wayland
  # Keys typed through mutter's remote-desktop interface are a press and a release, two calls
  # that a busy machine can hold further apart than a keyboard's repeat delay; the terminal
  # then repeated the key (seen: 39 "a"s before "fter22"). So the session's keys do not
  # repeat: set where GLib's key-file settings backend reads it, in the case's own folder,
  # which mutter and the program both read. Settings a case wrote there first stay.
  export GSETTINGS_BACKEND=keyfile
  mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
  printf '[org/gnome/desktop/peripherals/keyboard]\nrepeat=false\n' >>"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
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
  kt_spawn mutter --wayland --headless "${monitors[@]}" -- "$inner" >"$KT_TMP/mutter.log" 2>&1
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

# kt_mutter_cast_start NAME [CONNECTOR]: pictures of what mutter draws on one monitor (the
# primary one, or CONNECTOR: Meta-0, Meta-1 ... in the order of kt_mutter_start's sizes),
# through its screen cast; the first call starts PipeWire and its session manager, which carry
# the stream. Then kt_mutter_shot NAME FILE writes the latest frame there as a PNG.
kt_mutter_cast_start() {
  local name=$1 connector=${2:-}
  if [[ -z "${KT_MUTTER_PIPEWIRE:-}" ]]; then
    kt_spawn pipewire >"$KT_TMP/pipewire.log" 2>&1
    KT_MUTTER_PIPEWIRE=$KT_LAST_PID
    kt_wait_until 20 test -S "$XDG_RUNTIME_DIR/pipewire-0" || kt_mutter_fail "PipeWire did not start"
    kt_spawn wireplumber >"$KT_TMP/wireplumber.log" 2>&1
  fi
  local fifo=$KT_TMP/cast-$name
  mkfifo "$fifo"
  kt_spawn sh -c "exec '$KT_MUTTER_SCREEN_CAST' $connector <'$fifo' >'$fifo.out' 2>&1"
  # The writing end stays open on a descriptor of its own for the whole case.
  local fd
  exec {fd}>"$fifo"
  eval "KT_MUTTER_CAST_FD_$name=$fd"
  kt_wait_until 30 grep -q '^ready' "$fifo.out" ||
    kt_mutter_fail "mutter's screen cast $name did not start: $(cat "$fifo.out")"
}

kt_mutter_shot() {
  local name=$1 file=$2 fd_name="KT_MUTTER_CAST_FD_$1" before
  before=$(grep -c '^ok' "$KT_TMP/cast-$name.out")
  rm -f "$file"
  echo "$file" >&"${!fd_name}"
  kt_wait_until 15 sh -c "[ \$(grep -c '^ok' '$KT_TMP/cast-$name.out') -gt $before ]" ||
    kt_mutter_fail "no picture from the screen cast $name: $(cat "$KT_TMP/cast-$name.out")"
}
