# The dialog cases drive kt_dialog_demo, which shows one common dialog through cCommonDialog
# as the program would and prints what it reports ("event ...", "result ...", "error ...")
# into $KT_TMP/demo.out, checked with kt_expect demo LINE.... Source after session.sh, then
# call kt_demo_use.

KT_DEMO_OUT=$KT_TMP/demo.out
KT_DEMO_CANCEL_ERROR="error 20001 kt_dialog_demo.cCommonDialog Cancel was selected."

# kt_demo_use UP RETURN COMMAND...: how this case runs the demo (COMMAND, the demo's arguments
# added after it), and how many seconds its dialog may take to come up and its call to return.
kt_demo_use() {
  KT_DEMO_UP=$1 KT_DEMO_RETURN=$2
  shift 2
  KT_DEMO_COMMAND=("$@")
}

# kt_demo_windows TITLE: the visible windows titled exactly TITLE (a dialog and the questions
# it asks share its title), one a line.
kt_demo_windows() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null; }
kt_demo_window() { kt_demo_windows "$1" | head -1; }
kt_demo_window_count_is() { [[ $(kt_demo_windows "$1" | wc -l) == "$2" ]]; }

# kt_demo_ready TITLE READY: the dialog shows and the demo printed a line starting with READY
# (nothing to wait for when READY is empty).
kt_demo_ready() {
  { [[ -z $2 ]] || grep -q "^$2" "$KT_DEMO_OUT"; } && [[ -n "$(kt_demo_window "$1")" ]]
}

# kt_demo_activate WINDOW: makes WINDOW the active one, and gives it a moment: keys sent at
# once may reach the widget that had the focus before.
kt_demo_activate() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  sleep 0.5
}

# kt_demo_start TITLE READY ARGS...: starts the demo with ARGS, waits until its dialog titled
# TITLE is up (see kt_demo_ready) and makes it active. Sets KT_DEMO_PID and KT_DEMO_WINDOW.
kt_demo_start() {
  local title=$1 ready=$2
  shift 2
  : >"$KT_DEMO_OUT"
  kt_spawn "${KT_DEMO_COMMAND[@]}" "$@" >"$KT_DEMO_OUT" 2>>"$KT_TMP/demo.err"
  KT_DEMO_PID=$KT_LAST_PID
  kt_wait_until "$KT_DEMO_UP" kt_demo_ready "$title" "$ready" ||
    kt_fail "the $title dialog did not come up: $(cat "$KT_DEMO_OUT")"
  KT_DEMO_WINDOW=$(kt_demo_window "$title")
  kt_demo_activate "$KT_DEMO_WINDOW"
}

kt_demo_ended() { ! kt_alive "$KT_DEMO_PID"; }

# kt_demo_returned: waits for the dialog call, and with it the demo, to return.
kt_demo_returned() {
  kt_wait_until "$KT_DEMO_RETURN" kt_demo_ended ||
    kt_fail "the dialog call did not return: $(cat "$KT_DEMO_OUT")"
}

# kt_demo_finish: the call returned and the demo printed the dialog's results.
kt_demo_finish() {
  kt_demo_returned
  grep -q '^result flags=' "$KT_DEMO_OUT" || kt_fail "no results: $(cat "$KT_DEMO_OUT")"
}

# kt_demo_run TITLE KEY... -- ARGS...: shows the dialog ARGS ask for once its hook reported
# InitDialog, presses each KEY in it, and waits for the call to return.
kt_demo_run() {
  local title=$1 keys=()
  shift
  while (($# > 0)) && [[ $1 != -- ]]; do
    keys+=("$1")
    shift
  done
  shift
  kt_demo_start "$title" 'event InitDialog' --frame=0 "$@"
  local key
  for key in "${keys[@]}"; do
    xdotool key "$key"
    sleep 0.3
  done
  kt_demo_returned
}

# kt_demo_cancel_raises TITLE ARGS...: Escape in that dialog raises the cancel error, as a
# dialog with CancelError set does.
kt_demo_cancel_raises() {
  local title=$1
  shift
  kt_demo_run "$title" Escape -- "$@"
  kt_expect demo "$KT_DEMO_CANCEL_ERROR"
}
