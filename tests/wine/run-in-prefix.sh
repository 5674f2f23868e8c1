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
"$wine" "$@"
status=$?
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
rm -rf "$prefix"
exit $status
