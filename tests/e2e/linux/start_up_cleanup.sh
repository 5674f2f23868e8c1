# Autostart registration and the earlier product's removal at start-up, with the real
# adapters (the start-up probe stands in for the program's start): the entry it writes
# passes desktop-file-validate and its Exec line starts the program again from a folder whose
# name holds characters the Exec rules escape; the earlier product's autostart value and
# settings key go, "Website" is written, and each start ends exactly one of two processes
# named "Sovane.exe" and one named "sovane.EXE", the one of the lowest process id.
source "$(dirname "$0")/../lib/session.sh"
kt_session_start

[[ -x "${KT_CLEANUP_PROBE:-}" ]] || kt_fail "the start-up probe is not built"
place="$HOME/Programs/休息 \$HOME \`date\` \\x"
mkdir -p "$place"
cp "$KT_CLEANUP_PROBE" "$place/korvel-tavio"
program="$place/korvel-tavio"
export KT_PROBE_STARTS=$KT_TMP/starts
autostart=$XDG_CONFIG_HOME/autostart
hive=$XDG_CONFIG_HOME/korvel-tavio/hkcu.reg

entry_of() {
  grep -lx "X-Korvel-Tavio-Run-Value=$1" "$autostart"/*.desktop 2>/dev/null
}
"$program" seed || kt_fail "seeding the earlier product failed"
[[ -n $(entry_of "Korvel Bremo") ]] || kt_fail "the earlier product's autostart value is missing"
grep -qF '[HKEY_CURRENT_USER\Software\Korvel Software\Bremo]' "$hive" ||
  kt_fail "the earlier product's key is missing"

for name in a/Sovane.exe b/Sovane.exe c/sovane.EXE d/Sovane.exe.old; do
  mkdir -p "$KT_TMP/$(dirname "$name")"
  cp /bin/sleep "$KT_TMP/$name"
done
earlier=()
for name in a/Sovane.exe b/Sovane.exe c/sovane.EXE; do
  kt_spawn "$KT_TMP/$name" 1000
  earlier+=("$KT_LAST_PID")
done
kt_spawn "$KT_TMP/d/Sovane.exe.old" 1000
other=$KT_LAST_PID
mapfile -t by_id < <(printf '%s\n' "${earlier[@]}" | sort -n)
for pid in "${earlier[@]}" "$other"; do
  kt_wait_until 20 sh -c "readlink /proc/$pid/exe | grep -q '^$KT_TMP'" ||
    kt_fail "process $pid did not start"
done

gone() {
  ! [[ -r /proc/$1/stat ]] || grep -q '^[0-9]* (.*) [ZX] ' "/proc/$1/stat"
}
# Sets `signal` to the signal that ended a child of this shell (15 for SIGTERM); waits for
# it in this shell itself, as a subshell cannot wait for its parent's children.
ending_signal() {
  wait "$1"
  signal=$(($? - 128))
}

"$program" || kt_fail "the first start failed"
kt_wait_until 30 gone "${by_id[0]}" || kt_fail "no process named Sovane.exe was ended"
ending_signal "${by_id[0]}"
((signal == 15)) || kt_fail "the first process did not end by SIGTERM ($signal)"

entry=$(entry_of "Korvel Tavio")
[[ -n $entry ]] || kt_fail "no autostart entry for Korvel Tavio"
[[ -z $(entry_of "Korvel Bremo") ]] || kt_fail "the earlier product's autostart value is still there"
! grep -qF 'Korvel Software\Bremo]' "$hive" || kt_fail "the earlier product's key is still there"
grep -qxF '"Website"="https://tavio.example.com/"' "$hive" || kt_fail "Website was not written"
report=$(desktop-file-validate "$entry" 2>&1) || kt_fail "desktop-file-validate: $report"
[[ -z $report ]] || kt_fail "desktop-file-validate: $report"

# Started the way a desktop starts its autostart entries: the Exec line is parsed, not
# handed to a shell.
timeout 60 gio launch "$entry" || kt_fail "the entry could not be launched"
kt_wait_until 30 sh -c "[ \$(grep -c done '$KT_PROBE_STARTS') -ge 2 ]" ||
  kt_fail "the entry's Exec line did not start the program"
kt_wait_until 30 gone "${by_id[1]}" || kt_fail "the second start ended no process"
ending_signal "${by_id[1]}"
((signal == 15)) || kt_fail "the second process did not end by SIGTERM ($signal)"

# Whatever else had been sent SIGTERM would report it now instead of SIGKILL.
for pid in "${by_id[2]}" "$other"; do
  kill -KILL "$pid"
  ending_signal "$pid"
  ((signal == 9)) || kt_fail "process $pid was ended by the program (signal $signal)"
done
kt_pass "each start ends one copy of the earlier product; the entry is valid and starts the program"
