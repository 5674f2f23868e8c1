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

# Whether PID is still a process this shell started. A process of ours that ended long ago has
# left its number free, and on a busy machine (pid_max is 32768 here) another case's process
# soon gets it: signalling it would end, say, that case's window manager while its client's
# map request is on the way, and the window would never be mapped.
kt_own_child() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  local fields
  read -ra fields <<<"$stat"
  [[ "${fields[1]}" == "$$" ]]
}

# kt_cleanup [STATUS]: ends everything the case started; then removes its folder, or, when the
# case failed (STATUS, by default the status it is exiting with, is neither 0 nor a skip's
# 77), packs the folder under $KT_BUILD_DIR/e2e-failures first, so that the logs there (the X
# server's, the window manager's, the compositor's, the program's) outlive the run, and says
# where.
kt_cleanup() {
  local status=${1:-$?} pid
  for pid in "${KT_PIDS[@]}"; do
    kt_own_child "$pid" && kill "$pid" 2>/dev/null
  done
  if [[ -n "${WINEPREFIX:-}" ]]; then
    wineserver -k 2>/dev/null
  fi
  sleep 0.2
  for pid in "${KT_PIDS[@]}"; do
    kt_own_child "$pid" && kill -9 "$pid" 2>/dev/null
  done
  if ((status != 0 && status != 77)); then
    kt_keep_folder
  fi
  # A Wayland compositor's XWayland takes its display number with a lock file in the shared
  # /tmp that holds a process id of this case's namespace; left behind, the same id alive in
  # other cases' namespaces keeps the number taken there, until a compositor finds no free one.
  [[ -z ${KT_SHARED_X_LOCK:-} ]] || rm -f "$KT_SHARED_X_LOCK"
  rm -rf "$KT_TMP"
}

# Packs $KT_TMP as build/<preset>/e2e-failures/<suite>.<case>-<time>.tar.gz; a Wine prefix's
# drive (the Windows files copied from the template) is left out, its registry kept.
kt_keep_folder() {
  local case_path=$0 kept_dir=${KT_BUILD_DIR:-/tmp}/e2e-failures
  local name
  name=$(basename "$(dirname "$case_path")").$(basename "$case_path" .sh)-$(date +%Y%m%d-%H%M%S)-${KT_TMP##*.}
  mkdir -p "$kept_dir" || return
  # Sockets are skipped by tar, and a file something still writes is taken as it is (tar then
  # ends with status 1): what counts is that the archive was made.
  local folder
  folder=$(basename "$KT_TMP")
  tar -C "$(dirname "$KT_TMP")" --exclude="$folder/wine/drive_c" --exclude="$folder/wine/dosdevices" \
    --ignore-failed-read --warning=none -czf "$kept_dir/$name.tar.gz" "$folder" 2>/dev/null
  if [[ -s $kept_dir/$name.tar.gz ]]; then
    echo "KEPT: this case's folder $KT_TMP is packed in $kept_dir/$name.tar.gz" >&2
  else
    echo "KEPT: packing $KT_TMP into $kept_dir/$name.tar.gz failed" >&2
  fi
}
trap kt_cleanup EXIT

# Starts a background command and remembers it for clean-up; sets KT_LAST_PID.
kt_spawn() {
  "$@" &
  KT_LAST_PID=$!
  KT_PIDS+=("$KT_LAST_PID")
}

# kt_wait_until SECONDS COMMAND...: polls COMMAND every 0.1 s until it succeeds; fails after
# SECONDS. The awaited change lies between two stamps (kt_now's kind) it leaves behind:
# KT_WAIT_LAST_MISS, when the last failing poll began (or the wait itself, when the first poll
# succeeded), and KT_WAIT_HIT, when the succeeding poll began. A poll on a busy machine can
# take long, so a case that checks an interval from below measures the longest it can have
# been (from the miss of the change that starts it to the hit of the one that ends it), and
# one that checks it from above the shortest (from a hit to a miss).
# shellcheck disable=SC2034  # KT_WAIT_LAST_MISS and KT_WAIT_HIT are read by the cases
kt_wait_until() {
  local limit=$1
  shift
  local deadline=$((SECONDS + limit)) attempt
  KT_WAIT_LAST_MISS=$EPOCHREALTIME
  while attempt=$EPOCHREALTIME && ! "$@"; do
    KT_WAIT_LAST_MISS=$attempt
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
  KT_WAIT_HIT=$attempt
}

# A stamp of the moment, in seconds with decimals; bash's own clock, so no process is started.
kt_now() { echo "$EPOCHREALTIME"; }
# kt_elapsed FROM TO: seconds from one stamp to the other, to the millisecond.
kt_elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }
# kt_at_least VALUE BOUND: true when VALUE >= BOUND (decimals); false for no value.
kt_at_least() { awk -v v="$1" -v b="$2" 'BEGIN { exit !(v != "" && v + 0 >= b + 0) }'; }
# kt_below VALUE LIMIT: true when VALUE < LIMIT (decimals); false for no value.
kt_below() { awk -v v="$1" -v l="$2" 'BEGIN { exit !(v != "" && v + 0 < l + 0) }'; }

# kt_has_line FILE LINE: FILE holds LINE as a whole line, carriage returns aside (Wine's
# programs end their lines with them).
kt_has_line() { tr -d '\r' <"$1" | grep -qxF -- "$2"; }

# kt_expect NAME LINE...: each LINE appears as a whole line in $KT_TMP/NAME.out, where the
# case sent the output of the program or probe it ran.
kt_expect() {
  local name=$1 line
  shift
  for line in "$@"; do
    grep -qxF -- "$line" "$KT_TMP/$name.out" ||
      kt_fail "$name: no line \"$line\" in:"$'\n'"$(cat "$KT_TMP/$name.out")"
  done
}

# Fresh home and XDG folders, a private display of the given size, and openbox on it.
kt_session_start() {
  local size=${1:-1024x768}
  kt_session_folders

  # Xvfb picks a free display and writes its number to fd 3 once it accepts clients.
  local numberfile=$KT_TMP/display-number
  : >"$numberfile"
  # In the case's own namespaces (own_pid_namespace.sh) the display's sockets are the case's
  # own, and a lock file in the shared /tmp would only disturb other servers.
  local lock=()
  [[ ${KT_OWN_NAMESPACES:-} == 1 ]] && lock=(-nolock)
  # -noreset: by default the server resets when its last client leaves, and each poll below is
  # such a client. A client that connects while the server resets is cut off, or, under load,
  # left as a window manager that never gets the map requests of the new server generation
  # (seen: openbox named on the root window, yet the windows mapped after it never managed).
  kt_spawn Xvfb -displayfd 3 -noreset "${lock[@]}" -screen 0 "${size}x24" -nolisten tcp 3>"$numberfile" 2>"$KT_TMP/xvfb.log"
  kt_wait_until 20 test -s "$numberfile" || kt_fail "Xvfb did not start: $(cat "$KT_TMP/xvfb.log")"
  local number
  number=$(tr -dc 0-9 <"$numberfile")
  export DISPLAY=:$number
  kt_wait_until 20 xprop -root -len 0 _NET_SUPPORTED >/dev/null 2>&1 ||
    kt_fail "Xvfb on $DISPLAY does not answer: $(cat "$KT_TMP/xvfb.log")"
  kt_session_window_manager
}

# A fresh home and XDG folders of the case's own.
kt_session_folders() {
  export HOME=$KT_TMP/home
  export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
  export XDG_CACHE_HOME=$HOME/.cache XDG_RUNTIME_DIR=$KT_TMP/runtime
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  export NO_AT_BRIDGE=1
  # A session bus of the machine would join the cases' programs: a second start of one case
  # would reach another case's copy. A case that needs a bus starts its own.
  unset DBUS_SESSION_BUS_ADDRESS
}

# openbox on $DISPLAY, once it runs its main loop and has managed a window of its own.
kt_session_window_manager() {
  # openbox names itself on the root window and takes the map requests early in its start-up,
  # but what its start-up reads from the X server then goes into a queue of openbox's own that
  # its main loop does not look at before it sleeps: a window mapped in that time stays
  # unmapped until some later event wakes openbox, which may never come (seen on a busy
  # machine: a root property changed 20 s on had it managed at once). Its start-up command
  # runs only once that start-up is over, so clients are mapped only after it.
  local running=$KT_TMP/openbox-running
  # Everything it says goes to its log (it writes start-up messages to standard output too),
  # where a failure message shows it.
  kt_spawn openbox --sm-disable --startup "touch $(printf %q "$running")" >>"$KT_TMP/openbox.log" 2>&1
  local wm=$KT_LAST_PID
  kt_wait_until 30 kt_wm_started "$wm" "$running"
  [[ -e $running ]] ||
    kt_fail "openbox did not start (it had $(kt_alive "$wm" && echo not) ended): $(cat "$KT_TMP/openbox.log") (X server: $(cat "$KT_TMP/xvfb.log"))"
  kt_wm_manages "$wm" ||
    kt_fail "openbox did not manage a window (it had $(kt_alive "$wm" && echo not) ended): $(cat "$KT_TMP/openbox.log") (X server: $(cat "$KT_TMP/xvfb.log"))"
}

# kt_wm_started PID FILE: the window manager PID has run its start-up command, which makes
# FILE, or it has ended.
kt_wm_started() { [[ -e $2 ]] || ! kt_alive "$1"; }

# kt_wm_manages PID: maps a small window and waits up to 20 s, while the window manager PID
# runs, for it to manage the window (it sets WM_STATE then); the window goes again after.
kt_wm_manages() {
  local wm=$1 deadline=$((SECONDS + 20)) managed=1 window
  kt_spawn xmessage -name kt-wm-ready -geometry +0+0 -timeout 60 ready 2>>"$KT_TMP/xmessage.log"
  local marker=$KT_LAST_PID
  while kt_alive "$wm" && ((SECONDS < deadline)); do
    for window in $(xdotool search --classname kt-wm-ready 2>/dev/null); do
      if xprop -id "$window" WM_STATE 2>/dev/null | grep -q 'window state: Normal'; then
        managed=0
        break 2
      fi
    done
    sleep 0.1
  done
  kt_own_child "$marker" && kill "$marker" 2>/dev/null
  kt_wait_until 10 sh -c '! xdotool search --classname kt-wm-ready >/dev/null 2>&1'
  return $managed
}

# kt_type_text DELAY TEXT: types TEXT with xdotool (DELAY ms between keys), characters that
# the keyboard map lacks included. For such a character xdotool binds a spare key for one
# press and takes the binding back at once; GDK reads the map again only when it next needs
# it, which on a busy machine came after the binding had gone: the key meant nothing and the
# character was dropped (seen: "图片" arrived as "图"). So each of them first gets a spare key
# of its own, kept for the session, and xdotool finds it in the map.
kt_type_text() {
  local delay=$1 text=$2 keysym spare
  for keysym in $(python3 -c 'import sys; print(" ".join("U%04X" % ord(c) for c in dict.fromkeys(sys.argv[1]) if ord(c) > 126))' "$text"); do
    xmodmap -pke | grep -qE "= $keysym( |\$)" && continue
    spare=$(xmodmap -pke | awk 'NF == 3 && $1 == "keycode" && $3 == "=" { print $2; exit }')
    [[ -n $spare ]] || kt_fail "no spare key left for $keysym in the keyboard map"
    xmodmap -e "keycode $spare = $keysym $keysym"
  done
  xdotool type --delay "$delay" "$text"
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
  # The Windows program speaks its user's language: the cases run it as a Simplified Chinese
  # user, whose texts and pictures they compare, unless KT_WINE_LANGUAGE names another. Wine
  # itself stays as the machine's locale makes it (its own dialogs' texts), and only Wine's
  # processes get the list.
  local wine
  wine=$(command -v wine64 || command -v wine)
  # shellcheck disable=SC2034  # the Wine cases start their programs with it
  KT_WINE=$KT_TMP/wine-as-user
  printf '#!/bin/sh\nexport LANGUAGE="${KT_WINE_LANGUAGE:-zh_CN}"\nexec "%s" "$@"\n' "$wine" >"$KT_WINE"
  chmod +x "$KT_WINE"
}

# Processes of this case's own Wine prefix whose command line matches a pattern; other
# Wine prefixes on the machine (other cases, other runs) are left out.
kt_wine_pids() {
  local pid
  for pid in $(pgrep -f "$1"); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && echo "$pid"
  done
}

# kt_windows_path PATH: the Unix path as Wine's programs see it, on drive Z:.
kt_windows_path() { echo "Z:${1//\//\\}"; }

kt_alive() {
  kill -0 "$1" 2>/dev/null
}

kt_pass() {
  echo "PASS: $*"
  exit 0
}
