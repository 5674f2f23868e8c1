# Autostart registration and the earlier product's removal at start-up under Wine, with the
# real adapters (the start-up probe, named like the program, stands in for its start): with
# two processes named "Sovane.exe" and one named "sovane.EXE" running in the prefix, a start
# ends exactly one of them, removes the earlier product's Run value and key, writes
# "Website" and the quoted path of the executable as "Korvel Tavio"; Wine's own log-on
# processing of the Run key then starts the program from that value, which ends the next
# one. A process of another name is never touched.
source "$(dirname "$0")/../lib/session.sh"
kt_session_start
kt_wine_start

[[ -f "${KT_SOVANE_DUMMY:-}" && -f "${KT_CLEANUP_PROBE:-}" ]] ||
  kt_fail "the stand-in program and the probe are not built"
for folder in a b c d "Korvel Tavio"; do
  mkdir -p "$KT_TMP/$folder"
done
cp "$KT_SOVANE_DUMMY" "$KT_TMP/a/Sovane.exe"
cp "$KT_SOVANE_DUMMY" "$KT_TMP/b/Sovane.exe"
cp "$KT_SOVANE_DUMMY" "$KT_TMP/c/sovane.EXE"
cp "$KT_SOVANE_DUMMY" "$KT_TMP/d/Other.exe"
program="$KT_TMP/Korvel Tavio/KorvelTavio.exe"
cp "$KT_CLEANUP_PROBE" "$program"

run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
maker_key='HKCU\Software\Korvel Software'
reg() {
  timeout 120 "$KT_WINE" reg "$@" 2>/dev/null | tr -d '\r'
}
probe() {
  timeout 120 "$KT_WINE" "$program" "$@" | tr -d '\r'
}
listed() {
  [[ $(probe count Sovane.exe) == "$1" && $(probe count other.exe) == 1 ]]
}

reg add "$run_key" /v "Korvel Bremo" /d 'C:\Bremo\Sovane.exe' /f >/dev/null
reg add "$maker_key\\Bremo" /v BusyExpired /t REG_DWORD /d 2700 /f >/dev/null
reg query "$run_key" /v "Korvel Bremo" | grep -q 'Korvel Bremo' ||
  kt_fail "the earlier product's Run value could not be made"

for file in a/Sovane.exe b/Sovane.exe c/sovane.EXE d/Other.exe; do
  kt_spawn "$KT_WINE" "$KT_TMP/$file"
done
kt_wait_until 120 listed 3 || kt_fail "the stand-in processes did not start"

probe || kt_fail "the start failed"
listed 2 || kt_fail "$(probe count Sovane.exe) processes named Sovane.exe are left, not 2"

expected="\"$(winepath -w "$program" 2>/dev/null | tr -d '\r')\""
value=$(reg query "$run_key" /v "Korvel Tavio" | sed -n 's/^ *Korvel Tavio *REG_SZ *//p')
[[ $value == "$expected" ]] || kt_fail "Korvel Tavio is [$value], not [$expected]"
! reg query "$run_key" /v "Korvel Bremo" | grep -q 'Korvel Bremo' ||
  kt_fail "the earlier product's Run value is still there"
! reg query "$maker_key\\Bremo" | grep -q BusyExpired || kt_fail "the earlier product's key is still there"
reg query "$maker_key" /v Website | grep -q 'REG_SZ *https://tavio.example.com/$' ||
  kt_fail "Website was not written"

# Wine's wineboot runs the Run key's programs the way a log-on does, without ending the
# programs that are running.
timeout 120 wineboot >/dev/null 2>&1 || kt_fail "wineboot failed"
kt_wait_until 60 listed 1 || kt_fail "the start from the Run value ended no process"
started_program_gone() {
  [[ -z $(kt_wine_pids 'KorvelTavio\.exe') ]]
}
kt_wait_until 60 started_program_gone || kt_fail "the start from the Run value did not end"
listed 1 || kt_fail "$(probe count Sovane.exe) processes named Sovane.exe are left, not 1"
kt_pass "each start ends one copy of the earlier product and cleans up after it"
