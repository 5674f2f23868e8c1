#!/usr/bin/env bash
# The settings panel and its picture list under LANGUAGE=en at a display scaling of 150 %
# (Xft.dpi 144), against today's Chinese ones: the texts differ, and every label is drawn
# whole inside its box, as at 96 dpi.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
source "$(dirname "$0")/../lib/panel_texts.sh"
kt_session_start 1536x1152
# What `xrdb -merge` leaves on the root window, written directly.
xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER $'Xft.dpi:\t144\n' ||
  kt_fail "cannot publish Xft.dpi"
kt_panel_texts_case 1.5
kt_pass "the panel speaks English and its texts fit at 144 dpi"
