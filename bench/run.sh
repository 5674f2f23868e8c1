#!/usr/bin/env bash
# Measures the Linux program beside two references of our own, each on its own Xvfb
# (1920 x 1080) with openbox, its own home and its own session and system buses.
# First the idle figures, each program alone, one after the other: pages that several copies
# of one program (or programs on the same libraries) map are shared, and USS counts only
# what no other process maps, so a copy beside others looks smaller than it is alone.
# Then everything together:
#   ours       the program with the standard lengths stored (45 min work, 3 min rest): idle
#              beside the others, reported apart from the figures alone
#   rest       the program with 2 s of work and 60 s of rest: the CPU of a rest
#   bare-gtk   a bare GTK 3 program with a hidden window and a 100 ms timer
#   bare-c     a bare program that reads a 100 ms timerfd
#   growth     the program with 5 s of work and 10 s of rest, without pictures
#   growth200  the same with 200 photographs of 3000 x 2000 (made here, in a scratch folder)
#   frames     kt_bench_first_frame over 20 rests of 2 s / 10 s
# Other break reminders are not run here: bench/peer_figures.tsv holds their figures as
# recorded on this machine, and the table shows our ratios against them.
#
# Prints the idle table of the programs alone (RSS, PSS, USS, idle CPU, context switches,
# threads, descriptors, ratios), the same readings taken beside the rest of the run, the rest
# CPU from the threads' scheduler statistics (nanoseconds; utime's 10 ms clock ticks are too
# coarse for a tenth of a percent), the growth run every 30 s and after the 30th rest,
# and the first-frame percentiles; the machine's load before and after. About fifteen
# minutes.
# Usage: bench/run.sh [--idle] [RESULTS_FILE]
# (--idle: only the idle figures of the programs alone, about four minutes)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
idle_only=no
if [[ ${1:-} == --idle ]]; then
  idle_only=yes
  shift
fi
results=${1:-$root/build/bench-results.txt}

./scripts/build linux-release >/dev/null
build=$root/build/linux-release
program=$build/src/platform/linux/korvel-tavio

bench_tmp=$(mktemp -d /tmp/korvel-tavio-bench.XXXXXX)
# shellcheck source=bench/lib/session.sh
source "$root/bench/lib/session.sh"
cleanup() {
  bench_cleanup
  rm -rf "$bench_tmp"
}
trap cleanup EXIT

load_before=$(load_average)
started_at=$(date -u '+%F %H:%M UTC')

# idle_row PID CPU_TICKS SWITCHES: "RSS PSS USS CPU-seconds switches threads fds" now, with
# CPU and switches since the readings given (cpu_ticks, thread_switches).
idle_row() {
  local p=$1
  echo "$(mib "$(status_kib "$p" VmRSS)") $(mib "$(pss_kib "$p")") $(mib "$(uss_kib "$p")") \
$(awk -v d=$(($(cpu_ticks "$p") - $2)) -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f", d / hz }') \
$(switches_since "$p" "$3") $(threads "$p") $(descriptors "$p")"
}
# Other processes on the machine that map the same libpango file as PID: the pages they
# touch too are shared, so the count says how alone "alone" was (the session's openbox maps
# it; other users' desktops and test runs may).
pango_sharers() {
  local lib
  lib=$(awk '$6 ~ /libpango-1\.0\.so/ { print $6; exit }' "/proc/$1/maps")
  [[ -n $lib ]] || { echo "-"; return; }
  grep -lF "$lib" /proc/[0-9]*/maps 2>/dev/null | grep -cv "^/proc/$1/maps\$" || true
}
# uss_split PID: "DIRTY OWN LIBS" in KiB: private dirty pages (the heap, stacks, relocated
# data), and the private clean pages of the program's own file and of the libraries. Clean
# library pages are private only while no other process maps that page: on a desktop whose
# other programs use GLib, Cairo and Pango, most of them are shared.
uss_split() {
  awk -v prog="$program" '
    /^[0-9a-f]+-[0-9a-f]+ / { path = $6; next }
    $1 == "Private_Dirty:" { dirty += $2 }
    $1 == "Private_Clean:" { if (path == prog) own += $2; else libs += $2 }
    END { print dirty + 0, own + 0, libs + 0 }' "/proc/$1/smaps"
}
# How many processes run this build of the program.
copies_running() {
  local exe count=0
  for exe in /proc/[0-9]*/exe; do
    [[ $(readlink "$exe" 2>/dev/null) == "$program" ]] && count=$((count + 1))
  done
  echo "$count"
}

home_standard() { store_lengths "$1" 2700 180; }

# The idle figures, each program alone for 70 s: its session is the only one of this run.
idle=(ours bare-gtk bare-c)
declare -A alone_row alone_sharers alone_copies alone_split
measure_alone() {  # measure_alone NAME COMMAND...
  local name=$1 p t cpu sw
  shift
  new_session "alone-$name"
  "${prepare_home:-true}" "$session_home"
  start_in_session "$@"
  p=$last_pid
  t=$SECONDS
  while ((SECONDS - t < 10)); do sleep 0.2; done
  cpu=$(cpu_ticks "$p")
  sw=$(thread_switches "$p")
  while ((SECONDS - t < 70)); do sleep 0.2; done
  alone_row[$name]=$(idle_row "$p" "$cpu" "$sw")
  alone_sharers[$name]=$(pango_sharers "$p")
  alone_split[$name]=$(uss_split "$p")
  alone_copies[$name]=$(copies_running)
  bench_cleanup
  bench_pids=()
}
prepare_home=home_standard measure_alone ours "$program"
measure_alone bare-gtk "$build/bench/kt_bench_bare_gtk"
measure_alone bare-c "$build/bench/kt_bench_bare_timerfd"

idle_header() {
  printf '%-26s %7s %7s %7s %9s %9s %7s %4s\n' program "RSS" "PSS" "USS" "CPU s/60s" \
    "switches" threads fds
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b == "-" || b == 0) print "-"; else printf "%.2f", a / b }'; }
# The idle table of the programs alone, the peers' recorded figures and the ratios.
print_alone() {
  echo "Idle, 10 s to 70 s after the start, each program ALONE (one after the other, nothing else"
  echo "of this run running), on its own Xvfb 1920x1080 with openbox (MiB; CPU from utime + stime,"
  echo "ended threads included; switches of the threads alive at both):"
  idle_header
  for name in "${idle[@]}"; do
    # shellcheck disable=SC2086
    printf '%-26s %7s %7s %7s %9s %9s %7s %4s\n' "$name" ${alone_row[$name]}
  done
  echo "  at ours' reading: copies of the program running ${alone_copies[ours]}; other processes on the"
  echo "  machine mapping its libpango ${alone_sharers[ours]} (their pages of it count as shared)"
  echo "Recorded on this machine, not run here (bench/peer_figures.tsv):"
  grep -v '^#' "$root/bench/peer_figures.tsv" | tail -n +2 |
    while IFS=$'\t' read -r peer rss pss uss cpu wake _ source; do
      printf '%-26s %7s %7s %7s %9s %9s   (%s; wake-ups/s %s)\n' "$peer" "$rss" "$pss" "$uss" \
        "$cpu" "-" "$source" "$wake"
    done
  read -r ours_rss ours_pss ours_uss _ <<<"${alone_row[ours]}"
  echo "Ratios, ours alone against each (MiB / MiB):"
  grep -v '^#' "$root/bench/peer_figures.tsv" | tail -n +2 |
    while IFS=$'\t' read -r peer rss pss uss _; do
      printf '  %-24s RSS %5s  PSS %5s  USS %5s\n' "$peer" \
        "$(ratio "$ours_rss" "$rss")" "$(ratio "$ours_pss" "$pss")" "$(ratio "$ours_uss" "$uss")"
    done
  read -r gtk_rss gtk_pss gtk_uss _ <<<"${alone_row[bare-gtk]}"
  printf '  %-24s RSS %5s  PSS %5s  USS %5s\n' "bare-gtk (alone, this run)" "$(ratio "$ours_rss" "$gtk_rss")" \
    "$(ratio "$ours_pss" "$gtk_pss")" "$(ratio "$ours_uss" "$gtk_uss")"
  read -r dirty own libs <<<"${alone_split[ours]}"
  echo "  ours' USS alone: private dirty $(mib "$dirty"), clean pages of its own file $(mib "$own"), clean"
  echo "  library pages no other process mapped $(mib "$libs") MiB"
  echo "  Goal: USS at most 1/6 of Workrave's recorded 31.0 MiB (5.17 MiB): ours alone $ours_uss MiB"
  echo
}
if [[ $idle_only == yes ]]; then
  {
    echo "Korvel Tavio bench (idle alone), $started_at; load average before: $load_before; after: $(load_average)"
    echo
    print_alone
  } | tee "$results"
  exit 0
fi

# 200 photographs of 3000 x 2000, noisy as a camera's, each a little different.
mkdir -p "$bench_tmp/pictures"
seq 200 | xargs -P 4 -I{} convert -size 3000x2000 -seed {} \
  gradient:'#204080-#e0a040' -attenuate 0.4 +noise Gaussian -quality 90 \
  "$bench_tmp/pictures/photo{}.jpg"
clips=$(find "$bench_tmp/pictures" -name '*.jpg' | sort -V | paste -sd'|')

declare -A pid env_of
start() {  # start NAME COMMAND...
  local name=$1
  shift
  new_session "$name"
  "${prepare_home:-true}" "$session_home"
  start_in_session "$@"
  pid[$name]=$last_pid
  env_of[$name]="${session_env[*]}"
}
visible() {  # visible NAME: whether that session's rest screen is up
  local found
  # shellcheck disable=SC2086
  found=$(env ${env_of[$1]} xdotool search --onlyvisible --classname korvel-tavio 2>/dev/null || true)
  [[ -n $found ]]
}

home_rest() { store_lengths "$1" 2 60; }
home_growth() { store_lengths "$1" 5 10; }
home_growth200() { store_lengths "$1" 5 10 "$clips"; }
home_frames() { store_lengths "$1" 2 10; }

prepare_home=home_standard start ours "$program"
prepare_home=home_rest start rest "$program"
start bare-gtk "$build/bench/kt_bench_bare_gtk"
start bare-c "$build/bench/kt_bench_bare_timerfd"
prepare_home=home_growth start growth "$program"
prepare_home=home_growth200 start growth200 "$program"
prepare_home=home_frames new_session frames
home_frames "$session_home"
env "${session_env[@]}" "$build/bench/kt_bench_first_frame" 20 >"$bench_tmp/frames.txt" &
bench_pids+=($!)
frames_pid=$!
t0=$SECONDS

declare -A rests_ended was_up final_uss growth_line
for name in growth growth200; do rests_ended[$name]=0; was_up[$name]=no; done
final_done=0
next=90
# Counts the rests of the growth run as they end; after the 30th, one sample more.
track_growth() {
  local name p
  for name in growth growth200; do
    [[ ${rests_ended[$name]} == "done" ]] && continue
    if visible "$name"; then
      was_up[$name]=yes
    elif [[ ${was_up[$name]} == yes ]]; then
      was_up[$name]=no
      rests_ended[$name]=$((rests_ended[$name] + 1))
      if ((rests_ended[$name] == 30)); then
        sleep 2
        p=${pid[$name]}
        growth_line[$name]+=$(printf '%-10s %-9s %7s %7s %7s %5s %4s %s\n' "after-30" "$name" \
          "$(mib "$(status_kib "$p" VmRSS)")" "$(mib "$(uss_kib "$p")")" \
          "$(mib "$(heap_kib "$p")")" "$(descriptors "$p")" "$(threads "$p")" \
          "$(visible "$name" && echo rest || echo work)")$'\n'
        final_uss[$name]=$(uss_kib "$p")
        rests_ended[$name]="done"
        final_done=$((final_done + 1))
      fi
    fi
  done
}
at() { while ((SECONDS - t0 < $1)); do track_growth; sleep 0.2; done; }

declare -A cpu10 sw10
sample_growth() {  # sample_growth LABEL
  local name p
  for name in growth growth200; do
    p=${pid[$name]}
    growth_line[$name]+=$(printf '%-10s %-9s %7s %7s %7s %5s %4s %s\n' "$1" "$name" \
      "$(mib "$(status_kib "$p" VmRSS)")" "$(mib "$(uss_kib "$p")")" "$(mib "$(heap_kib "$p")")" \
      "$(descriptors "$p")" "$(threads "$p")" "$(visible "$name" && echo rest || echo work)")$'\n'
  done
}

# The rest CPU: from 2 s after the rest screen of "rest" came up, over 20 s, with the
# references' ticks over the same 20 s.
at 4
declare -A rest_cpu0 rest_sw0
for name in rest bare-gtk bare-c; do
  rest_cpu0[$name]=$(cpu_ns "${pid[$name]}")
  rest_sw0[$name]=$(switches "${pid[$name]}")
done
rest_from=$EPOCHREALTIME
rest_was_visible=$(visible rest && echo yes || echo no)
at 10
for name in "${idle[@]}"; do
  cpu10[$name]=$(cpu_ticks "${pid[$name]}")
  sw10[$name]=$(thread_switches "${pid[$name]}")
done
at 24
declare -A rest_cpu rest_sw
rest_seconds=$(awk -v a="$rest_from" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }')
for name in rest bare-gtk bare-c; do
  rest_cpu[$name]=$(($(cpu_ns "${pid[$name]}") - ${rest_cpu0[$name]}))
  rest_sw[$name]=$(($(switches "${pid[$name]}") - ${rest_sw0[$name]}))
done
kill "${pid[rest]}" 2>/dev/null || true
at 30
sample_growth 30s
at 60
sample_growth 60s
at 70
declare -A row
for name in "${idle[@]}"; do
  row[$name]=$(idle_row "${pid[$name]}" "${cpu10[$name]}" "${sw10[$name]}")
done
together_copies=$(copies_running)
for name in ours bare-gtk bare-c; do kill "${pid[$name]}" 2>/dev/null || true; done

# The growth run: every 30 s (above and here), and once more 2 s after the 30th rest of each
# has ended; track_growth counts the rests from the start, also while at() waits above.
while ((final_done < 2)); do
  if ((SECONDS - t0 >= next)); then
    sample_growth "${next}s"
    next=$((next + 30))
  fi
  ((SECONDS - t0 < 700)) || { echo "bench: the growth run did not reach 30 rests" >&2; break; }
  track_growth
  sleep 0.2
done
wait "$frames_pid" || true
load_after=$(load_average)

{
  echo "Korvel Tavio bench, $started_at; load average before: $load_before; after: $load_after"
  echo
  print_alone
  echo "NOT the idle figures: the same readings of the same programs started together with the rest"
  echo "of the run, $together_copies copies of the program running at the reading (and kt_bench_first_frame),"
  echo "so pages the copies share leave each one's USS smaller:"
  idle_header
  for name in "${idle[@]}"; do
    # shellcheck disable=SC2086
    printf '%-26s %7s %7s %7s %9s %9s %7s %4s\n' "$name, beside the others" ${row[$name]}
  done
  echo
  echo "Rest CPU over $rest_seconds s, from 2 s after the rest screen came up (it was up: $rest_was_visible):"
  for name in rest bare-gtk bare-c; do
    printf '  %-10s %6.3f %% of a core  (%d ns; %d context switches)\n' "$name" \
      "$(awk -v n="${rest_cpu[$name]}" -v s="$rest_seconds" 'BEGIN { printf "%.3f", n / 1e9 / s * 100 }')" \
      "${rest_cpu[$name]}" "${rest_sw[$name]}"
  done
  echo "  Goal: at most the best peer's 0.10 % (recorded: Safe Eyes, RSIBreak)"
  echo
  echo "Growth, 5 s work / 10 s rest, without and with 200 pictures of 3000x2000 (MiB):"
  printf '%-10s %-9s %7s %7s %7s %5s %4s %s\n' when program RSS USS heap fds thr state
  printf '%s' "${growth_line[growth]}" "${growth_line[growth200]}" | sort -s -V -k1,1
  if [[ -n ${final_uss[growth]:-} && -n ${final_uss[growth200]:-} ]]; then
    echo "  USS after the 30th rest, with pictures minus without: $(mib $((final_uss[growth200] - final_uss[growth]))) MiB (goal: within 1 MiB)"
  fi
  echo
  echo "First complete frame after the tick that starts the rest, 20 rests of 2 s / 10 s:"
  sed 's/^/  /' "$bench_tmp/frames.txt"
  grep -o '[0-9.]* ms' "$bench_tmp/frames.txt" | awk '{ print $1 }' | sort -n | awk '
    { v[NR] = $1 }
    END {
      if (NR == 0) { print "  no frames"; exit }
      # Nearest rank: the smallest value that at least that share of the rests reached.
      i50 = int(0.50 * NR); if (i50 < 0.50 * NR) i50++
      i95 = int(0.95 * NR); if (i95 < 0.95 * NR) i95++
      p50 = v[i50]; p95 = v[i95]
      printf "  p50 %.1f ms, p95 %.1f ms, max %.1f ms (goal: p95 at most 20 ms)\n", p50, p95, v[NR]
    }'
} | tee "$results"

# A 6000 x 4000 photograph as the custom picture: decode time and peak memory.
convert -size 6000x4000 gradient:'#204080-#e0a040' -attenuate 0.4 +noise Gaussian \
  -quality 90 "$bench_tmp/photo.jpg"
for _ in 1 2 3; do
  "$build/bench/kt_bench_show_picture" "$bench_tmp/photo.jpg" | sed 's/^/Picture 6000x4000: /' |
    tee -a "$results"
done
echo "Results in $results"
