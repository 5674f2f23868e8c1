#!/usr/bin/env bash
# LANGUAGE=en in the "C" locale of a fresh system: the first-use rest shows its tip in English,
# drawn where the Chinese one is, and not the Chinese tip.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
kt_session_start 1024x768

unset LC_ALL LC_MESSAGES
export LANG=C LANGUAGE=en
kt_spawn "$KT_PROGRAM"
program=$KT_LAST_PID
kt_wait_until 30 kt_rest_shown || kt_fail "no rest screen within 30 s"
sleep 1
shot=$KT_TMP/rest.png
kt_shot "$shot"
cp "$shot" "${KT_BUILD_DIR}/e2e-rest-in-english.png" 2>/dev/null
english=$(LANGUAGE=en "$KT_PROGRAM" --bogus 2>&1 | head -1)
[[ "$english" == "korvel-tavio: unknown argument '--bogus'" ]] ||
  kt_fail "the command line is not in English: $english"
kt_tip_matches "$shot" 1 1024 123 \
  "Korvel Tavio first-use demo (for the settings, press Alt and + during work)" ||
  kt_fail "the English demonstration tip is not shown as drawn"
if kt_tip_matches "$shot" 1 1024 123 \
  "Korvel Tavio首次使用演示（设置进入办法：工作状态下按Alt加+号）"; then
  kt_fail "the Chinese tip is shown under LANGUAGE=en"
fi
kt_alive "$program" || kt_fail "the program ended"
kt_pass "the rest screen speaks English"
