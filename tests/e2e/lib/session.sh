# Shared by the end-to-end cases: a private desktop (Xvfb + openbox), a fresh home and XDG
# folders, helpers to wait for conditions, and clean-up of everything started.
# Source it, then call kt_session_start. Everything started is ended on exit.

set -uo pipefail

KT_PIDS=()
KT_TMP=$(mktemp -d /tmp/korvel-tavio-e2e.XXXXXX)

kt_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

kt_cleanup() {
  local pid
  for pid in "${KT_PIDS[@]}"; do
    kill "$pid" 2>/dev/null
  done
  if [[ -n "${WINEPREFIX:-}" ]]; then
    wineserver -k 2>/dev/null
  fi
  sleep 0.2
  for pid in "${KT_PIDS[@]}"; do
    kill -9 "$pid" 2>/dev/null
  done
  rm -rf "$KT_TMP"
}
trap kt_cleanup EXIT

# Starts a background command and remembers it for clean-up; sets KT_LAST_PID.
kt_spawn() {
  "$@" &
  KT_LAST_PID=$!
  KT_PIDS+=("$KT_LAST_PID")
}

# kt_wait_until SECONDS COMMAND...: polls COMMAND every 0.1 s until it succeeds.
kt_wait_until() {
  local limit=$1
  shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# Fresh home and XDG folders, a private display of the given size, and openbox on it.
kt_session_start() {
  local size=${1:-1024x768}
  export HOME=$KT_TMP/home
  export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
  export XDG_CACHE_HOME=$HOME/.cache XDG_RUNTIME_DIR=$KT_TMP/runtime
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  export NO_AT_BRIDGE=1
  # A session bus of the machine would join the cases' programs: a second start of one case
  # would reach another case's copy. A case that needs a bus starts its own.
  unset DBUS_SESSION_BUS_ADDRESS

  # Xvfb picks a free display and writes its number to fd 3 once it accepts clients.
  local numberfile=$KT_TMP/display-number
  : >"$numberfile"
  kt_spawn Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$numberfile" 2>"$KT_TMP/xvfb.log"
  kt_wait_until 20 test -s "$numberfile" || kt_fail "Xvfb did not start"
  local number
  number=$(tr -dc 0-9 <"$numberfile")
  export DISPLAY=:$number
  kt_wait_until 20 xprop -root -len 0 _NET_SUPPORTED >/dev/null 2>&1 ||
    kt_fail "Xvfb on $DISPLAY does not answer: $(cat "$KT_TMP/xvfb.log")"
  # A busy machine running many cases at once has been seen to refuse openbox's first
  # connection though the server answers other clients; openbox then exits, so start it again.
  local attempt deadline
  for attempt in 1 2 3; do
    kt_spawn openbox --sm-disable 2>>"$KT_TMP/openbox.log"
    deadline=$((SECONDS + 20))
    while kt_alive "$KT_LAST_PID" && ((SECONDS < deadline)); do
      if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
        return 0
      fi
      sleep 0.1
    done
    kill "$KT_LAST_PID" 2>/dev/null
  done
  kt_fail "openbox did not take the display: $(cat "$KT_TMP/openbox.log")"
}

# A Wine prefix of this case's own: a copy of the run's template when there is one.
kt_wine_start() {
  export WINEPREFIX=$KT_TMP/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  mkdir -p "$WINEPREFIX"
  if [[ -n "${KT_WINEPREFIX_TEMPLATE:-}" && -d "$KT_WINEPREFIX_TEMPLATE" ]]; then
    cp -a "$KT_WINEPREFIX_TEMPLATE/." "$WINEPREFIX/"
  fi
  # Bring the prefix up to date before the program starts: a wineboot that Wine starts by
  # itself on the first launch ends the programs already running in the prefix.
  wineboot -u >/dev/null 2>&1
  wineserver -w
  KT_WINE=$(command -v wine64 || command -v wine)
}

# Processes of this case's own Wine prefix whose command line matches a pattern; other
# Wine prefixes on the machine (other cases, other runs) are left out.
kt_wine_pids() {
  local pid
  for pid in $(pgrep -f "$1"); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && echo "$pid"
  done
}

kt_alive() {
  kill -0 "$1" 2>/dev/null
}

kt_pass() {
  echo "PASS: $*"
  exit 0
}
