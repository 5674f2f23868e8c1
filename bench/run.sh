#!/usr/bin/env bash
# Runs the Linux program and Workrave side by side on one Xvfb (1920 × 1080), each in a fresh
# home, and reports for each: resident memory 10 s and 70 s after the start, CPU seconds and
# context switches over the 60 s between (an idle work period); for ours also the CPU of a
# 10 s rest, the time from the tick that starts a rest to its first complete frame, and the
# time and peak memory to show a 6000 × 4000 JPEG. Installs Workrave (Debian) if missing.
# Takes about three minutes. Usage: bench/run.sh [RESULTS_FILE]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
results=${1:-$root/build/bench-results.txt}

./scripts/build linux-release >/dev/null
build=$root/build/linux-release
program=$build/src/platform/gtk/korvel-tavio
if ! command -v workrave >/dev/null; then
  as_root=()
  [[ $(id -u) -ne 0 ]] && as_root=(sudo)
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q workrave >/dev/null
fi

tmp=$(mktemp -d /tmp/korvel-tavio-bench.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  sleep 0.3
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT

# A private desktop and, for Workrave, private session and system buses.
: >"$tmp/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 200); do [[ -s "$tmp/display" ]] && break; sleep 0.1; done
DISPLAY=:$(tr -dc 0-9 <"$tmp/display")
export DISPLAY
for _ in $(seq 100); do xprop -root >/dev/null 2>&1 && break; sleep 0.1; done
openbox --sm-disable 2>"$tmp/openbox.log" &
pids+=($!)
wm=no
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && wm=yes && break
  sleep 0.1
done
[[ $wm == yes ]] || { echo "bench: openbox did not start: $(cat "$tmp/openbox.log")" >&2; exit 1; }
for bus in session system; do
  dbus-daemon --session --nofork --address="unix:path=$tmp/$bus-bus" 2>/dev/null &
  pids+=($!)
done
for _ in $(seq 50); do [[ -S "$tmp/system-bus" && -S "$tmp/session-bus" ]] && break; sleep 0.1; done
export DBUS_SESSION_BUS_ADDRESS=unix:path=$tmp/session-bus
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$tmp/system-bus
export NO_AT_BRIDGE=1

# fresh_home NAME [BUSY REST]: a home with its XDG folders, optionally with stored lengths.
fresh_home() {
  local home=$tmp/$1
  mkdir -p "$home/.config" "$home/.local/share" "$home/.cache"
  mkdir -m 700 "$home/runtime"
  if [[ $# -ge 3 ]]; then
    mkdir -p "$home/.config/korvel-tavio"
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Korvel Software\\Korvel-Tavio]\r\n"BusyExpired"=dword:%08x\r\n"RestExpired"=dword:%08x\r\n' \
      "$2" "$3" >"$home/.config/korvel-tavio/hkcu.reg"
  fi
  echo "$home"
}
# in_home HOME COMMAND...: runs COMMAND in the background with that home.
in_home() {
  local home=$1
  shift
  HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
    XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$home/runtime "$@" &
  pids+=($!)
  last_pid=$!
}

status_kib() { awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status"; }
rollup_kib() { awk -v f="$2:" '$1 == f { s += $2 } END { print s + 0 }' "/proc/$1/smaps_rollup"; }
uss_kib() {
  awk '$1 == "Private_Clean:" || $1 == "Private_Dirty:" { s += $2 } END { print s + 0 }' \
    "/proc/$1/smaps_rollup"
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
switches() {
  cat /proc/"$1"/task/*/status |
    awk '$1 ~ /ctxt_switches:$/ { s += $2 } END { print s + 0 }'
}
hz=$(getconf CLK_TCK)
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
seconds() { awk -v t="$1" -v hz="$hz" 'BEGIN { printf "%.2f", t / hz }'; }

# A returning user's lengths (45 and 3 minutes), so the whole minute is idle work.
ours_home=$(fresh_home ours 2700 180)
workrave_home=$(fresh_home workrave)
in_home "$ours_home" "$program"
# shellcheck disable=SC2034  # read as ${!name} below
ours=$last_pid
in_home "$workrave_home" workrave
workrave=$last_pid

declare -A rss10 uss10 cpu10 sw10
sleep 10
for name in ours workrave; do
  pid=${!name}
  rss10[$name]=$(status_kib "$pid" VmRSS)
  uss10[$name]=$(uss_kib "$pid")
  cpu10[$name]=$(cpu_ticks "$pid")
  sw10[$name]=$(switches "$pid")
done
sleep 60
{
  echo "Idle work period, one Xvfb 1920x1080 with openbox, fresh homes ($(date -u +%F))"
  printf '%-10s %9s %9s %9s %9s %9s %12s %12s\n' program "RSS@10s" "RSS@70s" "PSS@70s" \
    "USS@70s" "USS@10s" "CPU s/60s" "switches/60s"
  for name in ours workrave; do
    pid=${!name}
    printf '%-10s %9s %9s %9s %9s %9s %12s %12s\n' "$name" "$(mib "${rss10[$name]}")" \
      "$(mib "$(status_kib "$pid" VmRSS)")" "$(mib "$(rollup_kib "$pid" Pss)")" \
      "$(mib "$(uss_kib "$pid")")" "$(mib "${uss10[$name]}")" \
      "$(seconds $(($(cpu_ticks "$pid") - ${cpu10[$name]})))" \
      "$(($(switches "$pid") - ${sw10[$name]}))"
  done
  echo "(MiB; CPU and switches counted from 10 s to 70 s after the start)"
} | tee "$results"
kill "$workrave" 2>/dev/null || true

# A rest of ours: 2 s of work, then 10 s of rest; CPU over 9 s of it.
rest_home=$(fresh_home rest 2 10)
in_home "$rest_home" "$program"
rester=$last_pid
for _ in $(seq 100); do
  [[ -n "$(xdotool search --onlyvisible --classname korvel-tavio 2>/dev/null)" ]] && break
  sleep 0.1
done
sleep 0.5
before=$(cpu_ticks "$rester")
sleep 9
after=$(cpu_ticks "$rester")
echo "Rest (ours): $(seconds $((after - before))) CPU s over 9 s of a rest, $(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.2f", 100 * t / hz / 9 }') % of one core" |
  tee -a "$results"
kill "$rester" 2>/dev/null || true

# First complete frame of a rest at 1920 x 1080, three rests.
frame_home=$(fresh_home frame 2 10)
HOME=$frame_home XDG_CONFIG_HOME=$frame_home/.config XDG_RUNTIME_DIR=$frame_home/runtime \
  "$build/bench/kt_bench_first_frame" 3 | sed 's/^/First frame (ours, 1920x1080): /' | tee -a "$results"

# A 6000 x 4000 photograph as the custom picture.
convert -size 6000x4000 gradient:'#204080-#e0a040' -attenuate 0.4 +noise Gaussian \
  -quality 90 "$tmp/photo.jpg"
echo "Picture: $(identify -format '%wx%h %b' "$tmp/photo.jpg") JPEG" | tee -a "$results"
for _ in 1 2 3; do
  "$build/bench/kt_bench_show_picture" "$tmp/photo.jpg" | sed 's/^/Picture (ours): /' |
    tee -a "$results"
done
echo "Results in $results"
