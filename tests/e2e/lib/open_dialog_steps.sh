# Steps of the open-file dialog cases that the Linux and the Windows program go through alike.
# Source after dialog_demo.sh; the case sets, before the first step:
#   KT_OPEN_READY   the line the demo prints once its dialog is up and may take keys;
#   KT_OPEN_FOLDER  the case's pictures folder (cat.jpg, dog.gif), as the program names it.

KT_OPEN_TITLE=请选择文件

# kt_open_start ARGS...: shows the hooked open dialog on the pictures folder.
kt_open_start() {
  kt_demo_start "$KT_OPEN_TITLE" "$KT_OPEN_READY" --initdir="$KT_OPEN_FOLDER" "$@"
}

# The hook reported InitDialog, then FileChange, then DialogClose, in that order.
kt_open_check_event_order() {
  local order
  order=$(grep -E '^event (InitDialog|FileChange|DialogClose)' "$KT_DEMO_OUT" | cut -d' ' -f2 |
    uniq | tr '\n' ' ')
  [[ "$order" == "InitDialog FileChange DialogClose " ]] || kt_fail "events in the order: $order"
}

# Escape: the cancel results, and with CancelError the cancel error.
kt_open_step_cancel() {
  kt_open_start
  xdotool key Escape
  kt_demo_finish
  kt_expect demo "result Filename=" "result FileTitle=" "result FilterIndex=-1" "result Filter=" \
    "result flags=0" "$KT_DEMO_CANCEL_ERROR" "event DialogClose"
}

# kt_open_step_refused_ok PATH SETTLE: a ConfirmOK handler that refuses PATH keeps the dialog
# open (still so SETTLE seconds later, longer than the call takes to return after an OK); the
# next OK closes it with PATH.
kt_open_step_refused_ok() {
  local path=$1 settle=$2
  kt_open_start --refuse-ok=1
  xdotool type --delay 40 "$path"
  # Let the name box finish its completion before Enter.
  sleep 0.5
  xdotool key Return
  kt_wait_until 10 grep -q '^event ConfirmOK refused' "$KT_DEMO_OUT" ||
    kt_fail "OK was not offered: $(cat "$KT_DEMO_OUT")"
  sleep "$settle"
  kt_alive "$KT_DEMO_PID" || kt_fail "a refused OK closed the dialog"
  [[ -n "$(kt_demo_window "$KT_OPEN_TITLE")" ]] || kt_fail "a refused OK hid the dialog"
  grep -q '^event DialogClose' "$KT_DEMO_OUT" && kt_fail "a refused OK destroyed the dialog"
  xdotool windowactivate --sync "$(kt_demo_window "$KT_OPEN_TITLE")" 2>/dev/null
  # The typed path is still in the name box.
  xdotool key Return
  kt_demo_finish
  kt_expect demo "event ConfirmOK accepted" "result Filename=$path"
}

# A name longer than the buffer fails before any dialog opens.
kt_open_step_name_too_long() {
  : >"$KT_DEMO_OUT"
  timeout "$KT_DEMO_UP" "${KT_DEMO_COMMAND[@]}" --filename="$(printf 'x%.0s' {1..261})" \
    >"$KT_DEMO_OUT" 2>>"$KT_TMP/demo.err" || kt_fail "the long name ended the program: $(cat "$KT_DEMO_OUT")"
  kt_expect demo "error 5 kt_dialog_demo.cCommonDialog Invalid procedure call or argument"
  grep -q '^event' "$KT_DEMO_OUT" && kt_fail "a dialog opened for a name too long: $(cat "$KT_DEMO_OUT")"
}
