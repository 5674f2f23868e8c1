# A start of the real program ends exactly one running copy of the earlier product: of two
# processes named "Sovane.exe" and one named "sovane.EXE", the one of the lowest process id;
# a look-alike name is left alone.
source "$(dirname "$0")/../lib/session.sh"
kt_session_start

earlier=()
for name in a/Sovane.exe b/Sovane.exe c/sovane.EXE d/Sovane.exe.old; do
  mkdir -p "$KT_TMP/$(dirname "$name")"
  cp /bin/sleep "$KT_TMP/$name"
done
for name in a/Sovane.exe b/Sovane.exe c/sovane.EXE d/Sovane.exe.old; do
  kt_spawn "$KT_TMP/$name" 1000
  earlier+=("$KT_LAST_PID")
  kt_wait_until 20 sh -c "readlink /proc/$KT_LAST_PID/exe | grep -q '^$KT_TMP'" ||
    kt_fail "process $KT_LAST_PID did not start"
done
lookalike=${earlier[3]}
mapfile -t by_id < <(printf '%s\n' "${earlier[@]:0:3}" | sort -n)

gone() {
  ! [[ -r /proc/$1/stat ]] || grep -q '^[0-9]* (.*) [ZX] ' "/proc/$1/stat"
}
# The signal that ended a child of this shell (15 for SIGTERM).
ending_signal() {
  wait "$1"
  signal=$(($? - 128))
}

kt_spawn "$KT_PROGRAM"
program=$KT_LAST_PID
kt_wait_until 30 gone "${by_id[0]}" || kt_fail "no process named Sovane.exe was ended"
ending_signal "${by_id[0]}"
((signal == 15)) || kt_fail "the first process did not end by SIGTERM ($signal)"
# The clean-up runs once per start; give a wrong second pass time to show itself.
kt_wait_until 30 sh -c "test -s '$XDG_CONFIG_HOME/korvel-tavio/hkcu.reg'" ||
  kt_fail "the program stored nothing"
sleep 2
kt_alive "$program" || kt_fail "the program did not keep running"
for pid in "${by_id[1]}" "${by_id[2]}" "$lookalike"; do
  kill -KILL "$pid"
  ending_signal "$pid"
  ((signal == 9)) || kt_fail "process $pid was ended by the program (signal $signal)"
done
kt_pass "one start ends exactly the first copy of the earlier product"
