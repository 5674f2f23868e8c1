#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix of its own: a copy of the test run's template
# prefix when there is one, otherwise a fresh prefix. The prefix is removed afterwards.
set -uo pipefail
prefix=$(mktemp -d /tmp/korvel-tavio-wineprefix.XXXXXX)
if [[ -n "${KT_WINEPREFIX_TEMPLATE:-}" && -d "$KT_WINEPREFIX_TEMPLATE" ]]; then
  cp -a "$KT_WINEPREFIX_TEMPLATE/." "$prefix/"
fi
export WINEPREFIX=$prefix WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(command -v wine64 || command -v wine)
# Windows need a display even in unit tests: without one, lend the run a private Xvfb, one
# that does not reset when the last of the programs Wine starts leaves it.
if [[ -z "${DISPLAY:-}" ]] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" "$wine" "$@"
else
  "$wine" "$@"
fi
status=$?
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
rm -rf "$prefix"
exit $status
