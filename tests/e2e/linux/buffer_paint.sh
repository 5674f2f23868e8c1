#!/usr/bin/env bash
# What a form window paints into its buffer on the X server: rectangles of one colour on whole
# pixels drawn by RENDER fills of their own give the same pixels as Cairo gives, clipped to
# the repainted area, in order with text, rounded corners and slanted lines drawn by Cairo,
# at 100 %, 125 % and 200 %; a rest's tick is painted without Cairo.
source "$(dirname "$0")/../lib/session.sh"
kt_session_start 1024x768
out=$("$KT_BUFFER_PAINT_PROBE" 2>&1) || kt_fail "the buffer's paint differs from Cairo's: $out"
grep -q '^tick: 0 pixels differ; Cairo not used$' <<<"$out" || kt_fail "unexpected report: $out"
kt_pass "every scene as Cairo draws it; the tick without Cairo"
