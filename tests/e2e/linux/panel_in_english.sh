#!/usr/bin/env bash
# The settings panel and its picture list under LANGUAGE=en at 96 dpi, against today's
# Chinese ones: the captions, the list's title and the words of the face's artwork differ, and
# every label, English or Chinese, is drawn whole inside the box it has.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/screen.sh"
source "$(dirname "$0")/../lib/rest_screen.sh"
source "$(dirname "$0")/../lib/panel_texts.sh"
kt_session_start 1024x768
kt_panel_texts_case 1
kt_pass "the panel speaks English and its texts fit"
