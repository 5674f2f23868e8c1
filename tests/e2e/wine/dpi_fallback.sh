#!/usr/bin/env bash
# The program as it runs on a Windows 10 release without the newer DPI functions (a build of
# it whose lookup of them finds none): it starts, covers the 1024 x 768 screen and lays the
# demonstration out at 96 dpi, the pictures in their boxes.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/wine_rest_screen.sh"
kt_session_start 1024x768
kt_wine_start
pictures=$KT_SOURCE_DIR/assets/png

kt_spawn "$KT_WINE" "$KT_BUILD_DIR/tests/e2e/tools/KorvelTavioWithoutNewerDpi.exe"
kt_wait_until 120 kt_wine_rest_stays || kt_fail "no rest screen without the newer DPI functions"
kt_check_rest_window "$(kt_wine_rest_window)" 1024 768
sleep 1
shot=$KT_TMP/fallback.png
kt_shot "$shot"
kt_picture_shown "$shot" "$pictures/imAid.png" 112 324 || kt_fail "the chart is not in its box"
kt_picture_shown "$shot" "$pictures/imEye.png" 241 163 || kt_fail "imEye is not in its box"
kt_picture_shown "$shot" "$pictures/imMove.png" 661 163 || kt_fail "imMove is not in its box"
kt_picture_shown "$shot" "$pictures/imN.png" 936 720 100% 0.1 || kt_fail "the confirm button is not in its place"
kt_pass "without the newer DPI functions the program lays out at 96 dpi"
