#!/usr/bin/env bash
# The CPU of a rest, for builds compared side by side: every program given is started at the
# same moment, each on its own Xvfb (1920 x 1080) with openbox, home and buses, with 2 s of
# work and a rest, beside the two references of bench/run.sh; from 4 s after the start
# the threads' scheduler statistics are read over 20 s. Rounds are repeated, so each build's
# figures share the machine's load with the others'. About 30 s a round.
# Usage: bench/rest_cpu.sh [-r ROUNDS] [-s REST_SECONDS] PROGRAM...
# (the release build's program if none given; a rest of 120 s unless -s says otherwise: at
# 1920 pixels its line moves on every tick, while a rest of 600 s moves it every third)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
rounds=3
rest_seconds=120
while [[ ${1:-} == -r || ${1:-} == -s ]]; do
  case $1 in
    -r) rounds=$2 ;;
    -s) rest_seconds=$2 ;;
  esac
  shift 2
done
./scripts/build linux-release >/dev/null
build=$root/build/linux-release
programs=("$@")
((${#programs[@]} > 0)) || programs=("$build/src/platform/linux/korvel-tavio")

bench_tmp=$(mktemp -d /tmp/korvel-tavio-rest-cpu.XXXXXX)
# shellcheck source=bench/lib/session.sh
source "$root/bench/lib/session.sh"
cleanup() {
  bench_cleanup
  rm -rf "$bench_tmp"
}
trap cleanup EXIT

home_rest() { store_lengths "$1" 2 "$rest_seconds"; }
echo "rest of $rest_seconds s: CPU, % of a core over 20 s from 4 s after the start; switches a second; load $(load_average)"
for round in $(seq "$rounds"); do
  declare -A pid=()
  names=()
  for i in "${!programs[@]}"; do
    names+=("build$i")
    new_session "r$round-build$i"
    home_rest "$session_home"
    start_in_session "${programs[$i]}" 2>>"$bench_tmp/programs.log"
    pid[build$i]=$last_pid
  done
  new_session "r$round-bare-gtk"
  start_in_session "$build/bench/kt_bench_bare_gtk" 2>>"$bench_tmp/programs.log"
  pid[bare-gtk]=$last_pid
  new_session "r$round-bare-c"
  start_in_session "$build/bench/kt_bench_bare_timerfd" 2>>"$bench_tmp/programs.log"
  pid[bare-c]=$last_pid
  names+=(bare-gtk bare-c)
  sleep 4
  declare -A cpu0=() sw0=()
  for name in "${names[@]}"; do
    cpu0[$name]=$(cpu_ns "${pid[$name]}")
    sw0[$name]=$(switches "${pid[$name]}")
  done
  from=$EPOCHREALTIME
  sleep 20
  seconds=$(awk -v a="$from" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')
  line="round $round:"
  for name in "${names[@]}"; do
    cpu=$(($(cpu_ns "${pid[$name]}") - ${cpu0[$name]}))
    sw=$(($(switches "${pid[$name]}") - ${sw0[$name]}))
    line+=$(awk -v n="$name" -v c="$cpu" -v s="$sw" -v t="$seconds" \
      'BEGIN { printf "  %s %.3f %% %.1f/s", n, c / t / 1e7, s / t }')
  done
  echo "$line"
  bench_cleanup
  bench_pids=()
done
echo "load after: $(load_average)"
for i in "${!programs[@]}"; do echo "build$i: ${programs[$i]}"; done
