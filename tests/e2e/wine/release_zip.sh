#!/usr/bin/env bash
# The Windows release as a user gets it: CPack's KorvelTavio-<version>-win64.zip holds the
# stripped .exe and a short text; the .exe imports none of the newer DPI functions, its
# version block and icon sizes read back through the system's calls, and, run from the
# unzipped folder, it shows the first-use demonstration and answers --version. A second
# start during the rest changes nothing; during work it opens the running copy's panel and
# ends, leaving one process.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/wine_rest_screen.sh"
source "$(dirname "$0")/../lib/second_start.sh"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$KT_BUILD_DIR/CMakeCache.txt")

pkgdir=$KT_TMP/package
cpack --config "$KT_BUILD_DIR/CPackConfig.cmake" -G ZIP -B "$pkgdir" >"$KT_TMP/cpack.log" 2>&1 ||
  kt_fail "cpack failed: $(tail -5 "$KT_TMP/cpack.log")"
zip=$pkgdir/KorvelTavio-$version-win64.zip
[[ -f "$zip" ]] || kt_fail "no $(basename "$zip"): $(ls "$pkgdir")"
contents=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
[[ "$contents" == "KorvelTavio.exe README.txt " ]] || kt_fail "the zip holds: $contents"
unzip -q "$zip" -d "$KT_TMP/unzipped"
exe=$KT_TMP/unzipped/KorvelTavio.exe
grep -q "Korvel Tavio $version" "$KT_TMP/unzipped/README.txt" || kt_fail "the text names no version"

objdump=x86_64-w64-mingw32-objdump
debug=$("$objdump" -h "$exe" | grep -c '\.debug' || true)
((debug == 0)) || kt_fail "the released .exe has $debug debug sections"
newer=$("$objdump" -p "$exe" | grep -E 'SetProcessDpiAwarenessContext|GetDpiForSystem|GetSystemMetricsForDpi' || true)
[[ -z "$newer" ]] || kt_fail "the .exe imports newer DPI functions, so older Windows 10 cannot load it: $newer"

kt_session_start 1024x768
kt_wine_start
"$KT_WINE" "$KT_BUILD_DIR/tests/e2e/tools/kt_version_info.exe" "$(kt_windows_path "$exe")" 2>/dev/null |
  tr -d '\r' >"$KT_TMP/version.txt"
for line in "FixedFileVersion=$version.0" "FixedProductVersion=$version.0" \
  "CompanyName=Korvel Software" "ProductName=Korvel Tavio" "FileVersion=$version" \
  "ProductVersion=$version" "OriginalFilename=KorvelTavio.exe" "IconSizes=256 48 32 24 16" \
  "Manifest=yes"; do
  grep -qxF "$line" "$KT_TMP/version.txt" || kt_fail "no '$line' in: $(cat "$KT_TMP/version.txt")"
done
grep -q '^FileDescription=.' "$KT_TMP/version.txt" || kt_fail "no file description"

kt_spawn "$KT_WINE" "$exe"
kt_wait_until 120 kt_wine_rest_stays || kt_fail "the unzipped program showed no demonstration"
# Both ask while a copy holds the instance mutex.
printed=$(timeout 60 "$KT_WINE" "$exe" --version 2>/dev/null | tr -d '\r')
[[ "$printed" == "Korvel Tavio $version" ]] || kt_fail "--version printed '$printed'"

timeout 120 "$KT_WINE" "$exe"
status=$?
[[ $status -eq 0 ]] || kt_fail "the second start during the rest ended with $status"
sleep 1
kt_wine_rest_shown || kt_fail "the second start ended the rest"
kt_shot "$KT_TMP/rest.png"
kt_panel_face_shown "$KT_TMP/rest.png" && kt_fail "the second start opened the panel during the rest"

kt_wait_until 60 kt_wine_rest_hidden || kt_fail "the demonstration did not end"
timeout 120 "$KT_WINE" "$exe"
status=$?
[[ $status -eq 0 ]] || kt_fail "the second start during work ended with $status"
kt_wait_until 20 kt_wine_rest_shown || kt_fail "the second start during work did not open the panel"
sleep 1
kt_shot "$KT_TMP/panel.png"
kt_panel_face_shown "$KT_TMP/panel.png" || kt_fail "the form came up without the panel's face"
copies=$(kt_wine_pids KorvelTavio.exe | wc -l)
((copies == 1)) || kt_fail "$copies copies run after the second start"
kt_pass "the zip's stripped .exe reads back $version, runs, and a second start opens its panel"
