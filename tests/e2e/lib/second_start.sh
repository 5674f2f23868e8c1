# Helpers for the cases of a second start: a private session bus, the bus name of the
# running copy, the panel's face on the screen, the program's processes of this case, and the
# second copy's quiet end, for both programs. Source after session.sh and screen.sh; the
# Linux program's cases that need the bus call kt_session_bus_start after kt_session_start.

KT_APP_ID=com.example.tavio.KorvelTavio

kt_session_bus_start() {
  local socket=$KT_TMP/session-bus
  kt_spawn dbus-daemon --session --nofork --address="unix:path=$socket" 2>"$KT_TMP/bus.log"
  kt_wait_until 10 test -S "$socket" || kt_fail "the session bus did not start: $(cat "$KT_TMP/bus.log")"
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$socket
}

# kt_app_name_owned [RUNNER...]: the running copy owns its name on the session bus; asked
# through RUNNER (kt_as_user, say) where the bus is another user's.
kt_app_name_owned() {
  "$@" gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner "$KT_APP_ID" 2>/dev/null | grep -q true
}

# kt_panel_face_shown SHOT: the panel's face (368 pixels square, 10 pixels in from the
# bottom-right corner of a 1024 x 768 screen) is in the screenshot: spots of its ground that
# no element covers have the colours of the face's picture.
kt_panel_face_shown() {
  local spot x y
  for spot in "300 250" "180 20" "10 300"; do
    read -r x y <<<"$spot"
    [[ "$(kt_pixel "$1" $((1024 - 378 + x)) $((768 - 378 + y)))" == \
       "$(kt_pixel "$KT_SOURCE_DIR/assets/png/cfPanel.png" "$x" "$y")" ]] || return 1
  done
}

# kt_program_pids PROGRAM: the running processes of that executable that belong to this
# case's home, so that other cases running the same program are left out.
kt_program_pids() {
  local pid exe
  for pid in $(pgrep -x "$(basename "$1" | cut -c1-15)"); do
    exe=$(readlink "/proc/$pid/exe" 2>/dev/null) || continue
    [[ "$exe" == "$1" ]] || continue
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "HOME=$HOME" && echo "$pid"
  done
}

# kt_second_copy_ends FIRST LIMIT COMMAND...: a second copy started by COMMAND ends by itself
# within LIMIT seconds with status 0, and the first copy (process FIRST) keeps running. What
# the second copy printed is in $KT_TMP/second.out.
kt_second_copy_ends() {
  local first=$1 limit=$2
  shift 2
  timeout "$limit" "$@" >"$KT_TMP/second.out" 2>&1
  local status=$?
  ((status == 0)) || kt_fail "the second copy ended with status $status"
  kt_alive "$first" || kt_fail "the second start disturbed the first copy"
}
