#!/usr/bin/env bash
# A form's X window as the Linux program makes it, at 100 % and at 200 % display scaling:
# its hints (opacity, icon, class, caption, no decoration, kept above, off the task bar and
# the pager, full screen), clicks and double clicks in form pixels, keys, hiding and showing
# again with the hints intact (also at once), and the window manager's close request.
source "$(dirname "$0")/../lib/session.sh"
kt_session_start 1024x768

log=$KT_TMP/probe.log
probe_line() { grep -q "$1" "$log"; }



for dpi in 96 192; do
  xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$dpi
"
  : >"$log"
  "$KT_FORM_WINDOW_PROBE" >"$log" &
  probe=$!
  KT_PIDS+=("$probe")
  kt_wait_until 20 probe_line painted || {
    kt_alive "$probe" || kt_fail "the probe ended before painting ($dpi dpi): $(cat "$log")"
    wm=$(pgrep -P $$ -x openbox | tr '\n' ' ')
    kt_fail "the probe window was not painted ($dpi dpi): $(cat "$log"); $(xwininfo -root -tree | grep -i probe); openbox: ${wm:-not running} $(cat "$KT_TMP/openbox.log")"
  }
  window=$(awk '/^window/ { print $2 }' "$log")
  scale=$(awk '/^window/ { print $4 }' "$log")
  [[ "$scale" == "$((dpi / 96))" ]] || kt_fail "scale $scale at $dpi dpi"

  check_hints() {
    local props
    props=$(xprop -id "$window")
    grep -q '_NET_WM_WINDOW_OPACITY(CARDINAL) = 4126537205' <<<"$props" || kt_fail "opacity: $props"
    grep -q 'WM_CLASS(STRING) = "korvel-tavio", "korvel-tavio"' <<<"$props" || kt_fail "class"
    grep -qF '_NET_WM_NAME(UTF8_STRING) = "Form window probe 探针"' <<<"$props" || kt_fail "caption"
    grep -q '_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x2, 0x0, 0x0, 0x0, 0x0' <<<"$props" ||
      kt_fail "decorations"
    grep -q 'Icon (32 x 32)' <<<"$props" && grep -q 'Icon (16 x 16)' <<<"$props" || kt_fail "icons"
    local state
    state=$(grep '^_NET_WM_STATE(ATOM)' <<<"$props")
    for wanted in ABOVE SKIP_TASKBAR SKIP_PAGER FULLSCREEN; do
      grep -q "_NET_WM_STATE_$wanted" <<<"$state" || kt_fail "no $wanted: $state"
    done
    xwininfo -id "$window" | grep -q 'Width: 1024$' || kt_fail "not over the whole screen"
  }
  check_hints

  # At 200 % a device pixel is half a form pixel.
  half=$((dpi / 96))
  xdotool mousemove 40 60 click 1
  kt_wait_until 10 probe_line "^click 0 $((40 / half)) $((60 / half))$" ||
    kt_fail "no click at form ($((40 / half)), $((60 / half))): $(cat "$log")"
  sleep 0.6  # past the double-click time, so the next press starts afresh
  xdotool mousemove 200 100 click --repeat 2 --delay 80 1
  kt_wait_until 10 probe_line "^double 0 $((200 / half)) $((100 / half))$" ||
    kt_fail "no double click: $(tr "\n" / <"$log")"
  (($(grep -c "^click 0 $((200 / half)) " "$log") == 1)) ||
    kt_fail "a double click must give one click before it, not two: $(cat "$log")"
  xdotool mousemove 300 300 click 3
  kt_wait_until 10 probe_line "^click 2 " || kt_fail "no right click"

  xdotool windowactivate --sync "$window" 2>/dev/null
  xdotool key --window "$window" a Escape Return
  kt_wait_until 10 probe_line "^key 13$" || kt_fail "keys did not arrive: $(cat "$log")"
  grep -q "^key 97$" "$log" && grep -q "^key 27$" "$log" || kt_fail "wrong keys: $(cat "$log")"

  # Hidden and shown again at once, a few times: the window waits until the window manager
  # has let go of it (openbox deletes _NET_WM_STATE and then WM_STATE), so that the states it
  # writes for the map are not deleted after it.
  for round in 1 2 3 4 5; do
    kill -HUP "$probe"
    kt_wait_until 10 sh -c "[ \$(grep -c '^painted\$' '$log') -ge $((round + 1)) ]" ||
      kt_fail "not painted again after hide and show $round: $(cat "$log")"
    kt_wait_until 10 sh -c "xwininfo -id $window | grep -q IsViewable" || kt_fail "not shown again"
    kt_wait_until 10 sh -c "xprop -id $window WM_STATE | grep -q Normal" ||
      kt_fail "not managed again after hide and show $round"
    check_hints
  done

  # Hidden and shown again on the case's own signals: a probe that showed the window again by
  # itself a moment later could do so before a busy machine's poll saw it hidden.
  kill -USR1 "$probe"
  kt_wait_until 10 sh -c "xwininfo -id $window | grep -q IsUnMapped" || kt_fail "not hidden"
  kt_wait_until 10 sh -c "xprop -id $window WM_STATE | grep -q 'not found'" ||
    kt_fail "the window manager kept the hidden window"
  kill -USR2 "$probe"
  kt_wait_until 10 sh -c "xwininfo -id $window | grep -q IsViewable" || kt_fail "not shown again"
  kt_wait_until 10 sh -c "[ \$(grep -c '^painted\$' '$log') -ge 7 ]" || kt_fail "not painted again"
  check_hints

  # The window manager turns the request into WM_DELETE_WINDOW for the window.
  python3 "$KT_SOURCE_DIR/tests/e2e/lib/close_window.py" "$window" || kt_fail "cannot ask to close"
  kt_wait_until 10 probe_line '^close$' || kt_fail "no close request: $(tr "\n" / <"$log")"
  kt_wait_until 10 sh -c "! kill -0 $probe 2>/dev/null" || kt_fail "the probe did not end"
done
kt_pass "hints, clicks, keys, hide and show, and close at 96 and 192 dpi"
