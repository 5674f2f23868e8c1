# Ending the earlier product under Wine: with two processes named "Sovane.exe" and one named
# "sovane.EXE" running in the prefix, ending the first one by name ends exactly one of the
# three, ending all of them ends the other two, and a process of another name is left alone.
source "$(dirname "$0")/../lib/session.sh"
kt_session_start
kt_wine_start

[[ -f "${KT_SOVANE_DUMMY:-}" && -f "${KT_END_PROCESSES_PROBE:-}" ]] ||
  kt_fail "the stand-in program and the probe are not built"
for folder in a b c d; do
  mkdir -p "$KT_TMP/$folder"
done
cp "$KT_SOVANE_DUMMY" "$KT_TMP/a/Sovane.exe"
cp "$KT_SOVANE_DUMMY" "$KT_TMP/b/Sovane.exe"
cp "$KT_SOVANE_DUMMY" "$KT_TMP/c/sovane.EXE"
cp "$KT_SOVANE_DUMMY" "$KT_TMP/d/Other.exe"

probe() {
  timeout 120 "$KT_WINE" "$KT_END_PROCESSES_PROBE" "$@" | tr -d '\r'
}
# Running, and not a zombie waiting for this shell to collect it.
running() {
  [[ -r /proc/$1/stat ]] && ! grep -q '^[0-9]* (.*) [ZX] ' "/proc/$1/stat"
}
running_count() {
  local pid count=0
  for pid in "${earlier[@]}"; do
    running "$pid" && count=$((count + 1))
  done
  echo "$count"
}
running_at_most() {
  (($(running_count) <= $1))
}

earlier=()
for file in a/Sovane.exe b/Sovane.exe c/sovane.EXE; do
  kt_spawn "$KT_WINE" "$KT_TMP/$file"
  earlier+=("$KT_LAST_PID")
done
kt_spawn "$KT_WINE" "$KT_TMP/d/Other.exe"
other=$KT_LAST_PID
listed_three() {
  [[ $(probe count Sovane.exe) == 3 && $(probe count other.exe) == 1 ]]
}
kt_wait_until 120 listed_three || kt_fail "the stand-in processes did not start"

probe first Sovane.exe || kt_fail "the probe failed"
count=$(probe count Sovane.exe)
[[ $count == 2 ]] || kt_fail "$count processes named Sovane.exe are left, not 2"
kt_wait_until 30 running_at_most 2 || kt_fail "the ended process is still running"
[[ $(running_count) -eq 2 ]] || kt_fail "$(running_count) of the three are running, not 2"
running "$other" || kt_fail "a process of another name was ended"

probe all Sovane.exe || kt_fail "the probe failed"
count=$(probe count Sovane.exe)
[[ $count == 0 ]] || kt_fail "$count processes named Sovane.exe are left"
kt_wait_until 30 running_at_most 0 || kt_fail "ended processes are still running"
running "$other" || kt_fail "a process of another name was ended"
[[ $(probe count Other.exe) == 1 ]] || kt_fail "the process of another name is gone"
kt_pass "one start ends one copy of the earlier product; all of them end on request"
