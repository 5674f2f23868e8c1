#!/usr/bin/env bash
# Settings files that a hostile or broken home puts in place of hkcu.reg: a FIFO, a link to
# /dev/zero (under a memory limit, so a read that never ends fails the case instead of the
# machine) and a key of 100000 values. Each start still runs the first-use rest at once.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
kt_session_start

hive_folder() { echo "$XDG_CONFIG_HOME/korvel-tavio"; }

run_case() {
  local name=$1
  local started program
  started=$(kt_now)
  kt_spawn bash -c 'ulimit -v 2000000 && exec "$0"' "$KT_PROGRAM"
  program=$KT_LAST_PID
  kt_wait_until 10 kt_rest_shown || kt_fail "$name: no first-use rest within 10 s"
  KT_CASE_NOTES+=" $name: rest after $(kt_elapsed "$started" "$(kt_now)") s;"
  kt_alive "$program" || kt_fail "$name: the program ended"
  kill "$program"
  kt_wait_until 10 sh -c "! kill -0 $program 2>/dev/null" || kt_fail "$name: SIGTERM ignored"
  kt_wait_until 10 kt_rest_hidden || kt_fail "$name: the rest screen stayed"
}

fresh_home() {
  rm -rf "$XDG_CONFIG_HOME" && mkdir -p "$(hive_folder)"
}
KT_CASE_NOTES=

fresh_home
mkfifo "$(hive_folder)/hkcu.reg"
run_case fifo
[[ -p "$(hive_folder)/hkcu.reg" ]] || kt_fail "fifo: the FIFO was replaced"

fresh_home
ln -s /dev/zero "$(hive_folder)/hkcu.reg"
run_case /dev/zero

fresh_home
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n[%s]\r\n' "$KT_SETTINGS_KEY"
  seq 1 100000 | awk '{ printf "\"Value%d\"=\"text %d\"\r\n", $1, $1 }'
} >"$(hive_folder)/hkcu.reg"
run_case "100000 values"
# The demonstration stored the standard lengths beside the 100000 values.
[[ "$(kt_hive_dword BusyExpired)" == 2700 ]] || kt_fail "100000 values: the work length was not stored"
[[ $(grep -c '^"Value' "$(hive_folder)/hkcu.reg") == 100000 ]] || kt_fail "100000 values: values were lost"
kt_pass "every start ran its first-use rest:$KT_CASE_NOTES"
