# shellcheck shell=bash
# Helpers for bench/run.sh: private desktops, fresh homes and the /proc readings. Sourced, not
# run. Every program measured gets its own Xvfb with openbox, its own home and XDG folders and
# its own session and system buses, so no two share a cache, a bus daemon or a server.
#
# Needs: $bench_tmp (a scratch folder, removed by the caller). Sets bench_pids (every process
# started here, ended by bench_cleanup), session_env, session_home and last_pid for the caller.
# shellcheck disable=SC2034,SC2154

bench_pids=()

bench_cleanup() {
  local pid
  for pid in "${bench_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  sleep 0.3
  for pid in "${bench_pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
}

# new_session NAME: a desktop and a home for one program; sets session_env (an array of
# NAME=VALUE words for `env`) and session_home.
new_session() {
  local name=$1 dir=$bench_tmp/$1
  mkdir -p "$dir/home/.config" "$dir/home/.local/share" "$dir/home/.cache"
  mkdir -p "$dir"
  mkdir -m 700 "$dir/runtime"
  : >"$dir/display"
  # -noreset: the server would reset each time a readiness poll below leaves it, and cut off
  # a client that connects meanwhile (openbox among them).
  Xvfb -displayfd 3 -noreset -screen 0 1920x1080x24 -nolisten tcp 3>"$dir/display" 2>/dev/null &
  bench_pids+=($!)
  local _
  for _ in $(seq 300); do [[ -s "$dir/display" ]] && break; sleep 0.1; done
  local display
  display=:$(tr -dc 0-9 <"$dir/display")
  for _ in $(seq 100); do DISPLAY=$display xprop -root >/dev/null 2>&1 && break; sleep 0.1; done
  # openbox runs its start-up command once its start-up is over: a window mapped before that
  # can stay in openbox's own event queue, never managed.
  DISPLAY=$display openbox --sm-disable --startup "touch $(printf %q "$dir/openbox-running")" \
    >"$dir/openbox.log" 2>&1 &
  bench_pids+=($!)
  local wm=no
  # A loaded machine can take many seconds to start openbox.
  for _ in $(seq 600); do
    [[ -e $dir/openbox-running ]] && wm=yes && break
    sleep 0.1
  done
  [[ $wm == yes ]] || { echo "bench: openbox did not start for $name" >&2; return 1; }
  local bus
  for bus in session system; do
    dbus-daemon --session --nofork --address="unix:path=$dir/$bus-bus" 2>/dev/null &
    bench_pids+=($!)
  done
  for _ in $(seq 50); do [[ -S "$dir/system-bus" && -S "$dir/session-bus" ]] && break; sleep 0.1; done
  session_home=$dir/home
  session_env=(DISPLAY="$display" HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config"
    XDG_DATA_HOME="$dir/home/.local/share" XDG_CACHE_HOME="$dir/home/.cache"
    XDG_RUNTIME_DIR="$dir/runtime" DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/session-bus"
    DBUS_SYSTEM_BUS_ADDRESS="unix:path=$dir/system-bus" NO_AT_BRIDGE=1)
}

# store_lengths HOME BUSY_S REST_S [CLIPS]: the program's stored work and rest lengths and,
# optionally, its picture list.
store_lengths() {
  mkdir -p "$1/.config/korvel-tavio"
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Korvel Software\\Korvel-Tavio]\r\n'
    printf '"BusyExpired"=dword:%08x\r\n"RestExpired"=dword:%08x\r\n' "$2" "$3"
    if [[ $# -ge 4 ]]; then printf '"TavioClips"="%s"\r\n' "$4"; fi
  } >"$1/.config/korvel-tavio/hkcu.reg"
}

# start_in_session COMMAND...: runs COMMAND in the background in the session made last; sets
# last_pid.
start_in_session() {
  env "${session_env[@]}" "$@" &
  bench_pids+=($!)
  last_pid=$!
}

status_kib() { awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status"; }
pss_kib() { awk '$1 == "Pss:" { print $2 }' "/proc/$1/smaps_rollup"; }
uss_kib() {
  awk '$1 == "Private_Clean:" || $1 == "Private_Dirty:" { s += $2 } END { print s + 0 }' \
    "/proc/$1/smaps_rollup"
}
# The resident size of the brk heap, where glibc keeps what it does not map on its own.
heap_kib() {
  awk '/\[heap\]/ { h = 1; next } /^[0-9a-f]+-/ { h = 0 } h && $1 == "Rss:" { s += $2 }
       END { print s + 0 }' "/proc/$1/smaps"
}
# Nanoseconds on a CPU, all threads, from the scheduler's own account (exact, unlike the
# 10 ms clock ticks of utime).
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ s += $1 } END { printf "%d\n", s }'; }
# CPU seconds of the whole process in clock ticks, threads that have ended included (their
# scheduler statistics go with them); for spans of a minute, where 10 ms ticks are enough.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# "TID SWITCHES" for every thread alive now.
thread_switches() {
  local task
  for task in /proc/"$1"/task/*; do
    awk -v tid="${task##*/}" '$1 ~ /ctxt_switches:$/ { s += $2 } END { print tid, s + 0 }' \
      "$task/status" 2>/dev/null || true
  done
}
# switches_since PID BEFORE: the switches since BEFORE (thread_switches output) of the threads
# alive at both moments.
switches_since() {
  thread_switches "$1" | awk -v before="$2" '
    BEGIN { n = split(before, lines, "\n"); for (i = 1; i <= n; i++) { split(lines[i], f, " "); was[f[1]] = f[2] } }
    $1 in was { s += $2 - was[$1] } END { print s + 0 }'
}
switches() {
  cat /proc/"$1"/task/*/status |
    awk '$1 ~ /ctxt_switches:$/ { s += $2 } END { print s + 0 }'
}
threads() { status_kib "$1" Threads; }
descriptors() { find "/proc/$1/fd" -mindepth 1 -maxdepth 1 | wc -l; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
load_average() { cut -d' ' -f1-3 /proc/loadavg; }

# wait_for_window CLASS [TIMEOUT_S]: waits until a visible window of that class shows in the
# session made last.
wait_for_window() {
  local _
  for _ in $(seq $((${2:-20} * 20))); do
    [[ -n "$(env "${session_env[@]}" xdotool search --onlyvisible --classname "$1" 2>/dev/null)" ]] &&
      return 0
    sleep 0.05
  done
  return 1
}
