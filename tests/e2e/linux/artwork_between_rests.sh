#!/usr/bin/env bash
# Between rests the program lets the rest screen's pictures go and decodes them again before
# the next rest: the built-in chart and a photograph of the user's each look the same, pixel
# for pixel, at their second showing as at their first (the progress line along the top edge
# aside, which depends on the moment of the screenshot).
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
source "$(dirname "$0")/../lib/artwork_steps.sh"
kt_session_start 1024x768

kt_artwork_make_photo
# The list and the chart alternate: chart, photo, chart, photo.
kt_store_settings 2 10 "$KT_TMP/pictures/photo.jpg"
kt_spawn "$KT_PROGRAM"
program=$KT_LAST_PID

# Everything below the progress line along the top edge, which depends on the moment of the
# screenshot.
kt_artwork_four_rests kt_rest_shown kt_rest_hidden 1024x740+0+28
kt_alive "$program" || kt_fail "the program ended"

kt_artwork_same_at_second_showing
kt_pass "chart and photograph the same at their second showing"
